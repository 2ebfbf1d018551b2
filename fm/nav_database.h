#pragma once
// The navigation database, read-only.

class NavDatabase {
public:
    NavDatabase();
    // Set when the database file was not found; every database function is then skipped.
    bool isMissing() const { return missing_; }

private:
    bool missing_ = true;
};

// Where the database lies: "Lumavesta\Nd\nd.mdb" under the host's folder.
extern const char* const kNavDatabasePath;
