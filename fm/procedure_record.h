#pragma once
// The part of a terminal procedure that a flight plan keeps for its SID and
// STAR: database id, name, full name and runway text (the transitions stay
// with the MCDU's procedure tables).

struct ProcedureRecord {
    int ID;                 // -1 none
    char16_t Name[20];
    char16_t FullName[100];
    char16_t Runway[10];
};
