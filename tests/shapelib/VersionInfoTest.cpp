// The library's version on Linux: its soname carries the major version, and a section of its own
// carries the values of the version resource.
#include <elf.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QVLBrelix.h"
#include "framework/Module.h"
#include "testsupport/Files.h"

namespace
{
struct ElfFile
{
    std::string bytes;

    const Elf64_Shdr* Section(const std::string& name) const
    {
        const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
        const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);
        const char* names = bytes.data() + sections[header->e_shstrndx].sh_offset;
        for (int i = 0; i < header->e_shnum; ++i)
            if (name == names + sections[i].sh_name)
                return &sections[i];
        return nullptr;
    }
    std::string Contents(const Elf64_Shdr& section) const
    {
        return bytes.substr(section.sh_offset, section.sh_size);
    }
};

// The library as the build leaves it: the link name leads to the versioned file.
ElfFile Library()
{
    ElfFile elf{testsupport::ReadFile(std::string(TARVEX_BIN_DIR) + "/libBrelix80U.so")};
    EXPECT_GT(elf.bytes.size(), sizeof(Elf64_Ehdr));
    EXPECT_EQ(elf.bytes.compare(0, 4, ELFMAG), 0);
    return elf;
}

TEST(VersionInfo, SonameCarriesTheMajorVersion)
{
    const ElfFile elf = Library();
    const Elf64_Shdr* dynamic = elf.Section(".dynamic");
    const Elf64_Shdr* strings = elf.Section(".dynstr");
    ASSERT_TRUE(dynamic && strings);
    std::string soname;
    const std::string entries = elf.Contents(*dynamic);
    for (size_t at = 0; at + sizeof(Elf64_Dyn) <= entries.size(); at += sizeof(Elf64_Dyn))
    {
        Elf64_Dyn entry;
        std::memcpy(&entry, entries.data() + at, sizeof entry);
        if (entry.d_tag == DT_SONAME)
            soname = elf.bytes.data() + strings->sh_offset + entry.d_un.d_val;
    }
    EXPECT_EQ(soname, "libBrelix80U.so.1");

    // Loaded under that name, the library is still found by its plain name.
    QVLBrelix::SetError(CString(L""));
    EXPECT_NE(GetModuleHandleW(L"Brelix80U"), nullptr);
}

TEST(VersionInfo, EmbedsTheValuesOfTheVersionResource)
{
    const ElfFile elf = Library();
    const Elf64_Shdr* section = elf.Section(".brelix_version");
    ASSERT_NE(section, nullptr);
    std::vector<std::string> entries;
    std::string text = elf.Contents(*section);
    // An address-sanitizer build pads the section after the last entry with zero bytes.
    text.erase(text.find_last_not_of('\0') + 1);
    for (size_t at = 0; at < text.size(); at = text.find('\0', at) + 1)
    {
        entries.emplace_back(text.c_str() + at);
        if (text.find('\0', at) == std::string::npos)
            break;
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"CompanyName=Quorvel", "FileDescription=Brelix DLL",
                                                 "FileVersion=1, 0, 3, 0", "InternalName=Brelix",
                                                 "ProductName=Brelix Dynamic Link Library",
                                                 "ProductVersion=1, 0, 3, 0"}));
}
} // namespace
