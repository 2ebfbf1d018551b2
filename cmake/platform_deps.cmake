# Libraries behind the platform stand-ins: Cairo for drawing, SQLite for the database.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VELTRA_CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(VELTRA_SQLITE REQUIRED IMPORTED_TARGET sqlite3)
target_link_libraries(veltra_platform PUBLIC PkgConfig::VELTRA_CAIRO PkgConfig::VELTRA_SQLITE)
# Text layout reads the fonts itself (metrics, advances, glyph ids).
pkg_check_modules(VELTRA_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(VELTRA_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(veltra_platform PUBLIC PkgConfig::VELTRA_FONTCONFIG PkgConfig::VELTRA_FREETYPE)
