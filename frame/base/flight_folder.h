#pragma once
// The folder of saved flights as the host names it: string 0x9000 of its
// "Language.dll". Read once and kept; null while the library or the string is
// missing (the next call tries again).
const char* getFlightFolderFromLanguageDll();
