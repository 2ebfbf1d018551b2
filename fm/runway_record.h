#pragma once
// A runway with its ILS, as a flight plan keeps its departure and arrival runways.

struct RunwayRecord {
    int ID;                 // -1 none
    double Lat;
    double Lon;
    double Elevation;       // feet
    char16_t AirportIcao[10];
    char16_t Ident[10];
    int Length;             // feet
    int Width;              // feet
    float TrueHeading;      // degrees true
    char16_t IlsIdent[10];  // empty when none
    int LocCourse;
    int Category;           // ILS category; 0 none
    double IlsFrequency;    // MHz; 0 none
};
