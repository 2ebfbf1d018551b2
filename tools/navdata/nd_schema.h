#pragma once
// The tables of the navigation database as the module reads them. Column names
// stand as the module asks for them ("Longtitude" included; Airways names its
// key "Id"). Every text column compares without case, as the module's look-ups
// expect. The indexes serve each look-up the module makes. Those by ident also
// hold, after the ident, the ID (the rowid, so equal idents come in table
// order without a sort) and every column the ident lookup reads, so it never
// visits the table.

namespace navdata {

inline constexpr const char* kNdSchemaSql = R"sql(
CREATE TABLE config (key TEXT COLLATE NOCASE PRIMARY KEY, val TEXT COLLATE NOCASE);
CREATE TABLE Airports (ID INTEGER PRIMARY KEY, ICAO TEXT COLLATE NOCASE, Name TEXT COLLATE NOCASE,
  Latitude REAL, Longtitude REAL, Elevation INTEGER);
CREATE TABLE Runways (ID INTEGER PRIMARY KEY, AirportID INTEGER, Ident TEXT COLLATE NOCASE,
  Length INTEGER, Width INTEGER, TrueHeading REAL, Latitude REAL, Longtitude REAL, Elevation INTEGER);
CREATE TABLE ILSes (ID INTEGER PRIMARY KEY, RunwayID INTEGER, Ident TEXT COLLATE NOCASE, Freq INTEGER,
  Channel TEXT COLLATE NOCASE, LocCourse REAL, Category INTEGER, Latitude REAL, Longtitude REAL, Elevation INTEGER);
CREATE TABLE Navaids (ID INTEGER PRIMARY KEY, Type INTEGER, Ident TEXT COLLATE NOCASE, Name TEXT COLLATE NOCASE,
  Freq INTEGER, Channel TEXT COLLATE NOCASE, Latitude REAL, Longtitude REAL, Elevation INTEGER);
CREATE TABLE Waypoints (ID INTEGER PRIMARY KEY, Ident TEXT COLLATE NOCASE, Name TEXT COLLATE NOCASE,
  Latitude REAL, Longtitude REAL);
CREATE TABLE Airways (Id INTEGER PRIMARY KEY, Ident TEXT COLLATE NOCASE);
CREATE TABLE AirwayLegs (AirwayID INTEGER, Waypoint1ID INTEGER, Waypoint2ID INTEGER, IsStart INTEGER, IsEnd INTEGER);
CREATE TABLE Terminals (ID INTEGER PRIMARY KEY, AirportID INTEGER, Proc INTEGER, Rwy TEXT COLLATE NOCASE,
  Name TEXT COLLATE NOCASE, FullName TEXT COLLATE NOCASE);
CREATE TABLE TerminalLegs (TerminalID INTEGER, Transition TEXT COLLATE NOCASE, Type TEXT COLLATE NOCASE,
  TrackCode TEXT COLLATE NOCASE, WptID INTEGER, WptLat REAL, WptLon REAL, Course REAL, Alt TEXT COLLATE NOCASE,
  NavID INTEGER, NavDist REAL, NavLat REAL, NavLon REAL, TurnDir TEXT COLLATE NOCASE);
)sql";

inline constexpr const char* kNdIndexSql = R"sql(
CREATE INDEX AirportsByIcao ON Airports (ICAO, ID, Latitude, Longtitude, Elevation);
CREATE INDEX AirportsByPosition ON Airports (Latitude, Longtitude);
CREATE INDEX RunwaysByAirport ON Runways (AirportID, Ident);
CREATE INDEX IlsesByRunway ON ILSes (RunwayID);
CREATE INDEX IlsesByIdent ON ILSes (Ident, ID, Latitude, Longtitude, Elevation, Freq, Channel);
CREATE INDEX IlsesByFreq ON ILSes (Freq);
CREATE INDEX VorsByIdent ON Navaids (Ident, ID, Latitude, Longtitude, Elevation, Freq, Channel, Type)
  WHERE Type > 0 AND Type < 5;
CREATE INDEX NdbsByIdent ON Navaids (Ident, ID, Latitude, Longtitude, Elevation, Freq, Type) WHERE Type > 4 AND Type < 8;
CREATE INDEX NavaidsByFreq ON Navaids (Freq);
CREATE INDEX NavaidsByPosition ON Navaids (Latitude, Longtitude);
CREATE INDEX WaypointsByIdent ON Waypoints (Ident, ID, Latitude, Longtitude);
CREATE INDEX WaypointsByPosition ON Waypoints (Latitude, Longtitude);
CREATE INDEX AirwaysByIdent ON Airways (Ident);
CREATE INDEX AirwayLegsByAirway ON AirwayLegs (AirwayID);
CREATE INDEX TerminalsByAirport ON Terminals (AirportID, Proc);
CREATE INDEX TerminalLegsByTerminal ON TerminalLegs (TerminalID);
)sql";

// Navaid types as the Type column holds them.
enum NavaidType : int {
    kNavaidVor = 1,
    kNavaidVortac = 2,
    kNavaidTacan = 3,
    kNavaidVorDme = 4,
    kNavaidNdb = 5,
    kNavaidNdbDme = 7,
    kNavaidDme = 9,
};

}  // namespace navdata
