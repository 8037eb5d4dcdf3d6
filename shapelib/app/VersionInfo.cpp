// The library's version information, the values its Windows build keeps in a version resource
// (US English, Unicode), as text in a section of its own: `readelf -p .brelix_version` shows
// it, and tools that search a binary's strings find it. The numbers come from the build.

// One "Name=value" entry after another, each ended by a null character.
extern "C" __attribute__((used, section(".brelix_version"))) const char brelixVersionInfo[] =
    "CompanyName=Quorvel\0"
    "FileDescription=Brelix DLL\0"
    "FileVersion=" BRELIX_VERSION_TEXT "\0"
    "InternalName=Brelix\0"
    "ProductName=Brelix Dynamic Link Library\0"
    "ProductVersion=" BRELIX_VERSION_TEXT;
