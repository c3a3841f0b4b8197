// The library's dynamic symbol table holds exactly the two lookup functions.
#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/constant_table/dramlo_library.h"

namespace cc::test {
namespace {

// The names of the defined, visible global and weak symbols of an ELF file's
// dynamic symbol table (what `nm -D --defined-only` lists).
std::set<std::string> exportedSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as empty, fails the size check below and yields an empty
  // set, so the test reports both names as absent.
  const std::vector<char> file((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  std::set<std::string> names;
  if (file.size() < sizeof(ElfW(Ehdr))) return names;
  ElfW(Ehdr) header;
  // Structures are copied out with memcpy because a char buffer promises no alignment for them.
  std::memcpy(&header, file.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return names;
  std::vector<ElfW(Shdr)> sections(header.e_shnum);
  // The whole section header table must lie inside the file before it is copied.
  if (header.e_shoff + sections.size() * sizeof(ElfW(Shdr)) > file.size()) return names;
  std::memcpy(sections.data(), file.data() + header.e_shoff,
              sections.size() * sizeof(ElfW(Shdr)));
  for (const ElfW(Shdr)& section : sections) {
    // For a dynamic symbol section, sh_link is the index of the string table that holds its names.
    if (section.sh_type != SHT_DYNSYM || section.sh_link >= sections.size()) continue;
    const ElfW(Shdr)& strings = sections[section.sh_link];
    const std::size_t count = section.sh_size / sizeof(ElfW(Sym));
    for (std::size_t i = 0; i < count; ++i) {
      ElfW(Sym) symbol;
      std::memcpy(&symbol, file.data() + section.sh_offset + i * sizeof symbol,
                  sizeof symbol);
      const int binding = ELF64_ST_BIND(symbol.st_info);
      const int visibility = ELF64_ST_VISIBILITY(symbol.st_other);
      // Undefined entries are symbols the library imports, not ones it offers.
      if (symbol.st_shndx == SHN_UNDEF) continue;
      if (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE) continue;
      if (visibility != STV_DEFAULT && visibility != STV_PROTECTED) continue;
      // st_name is an offset into the string table, where the name ends at a zero byte.
      names.insert(file.data() + strings.sh_offset + symbol.st_name);
    }
  }
  return names;
}

TEST(DramloExports, ExactlyTheTwoFunctions) {
  const std::set<std::string> expected = {"EnumWin32Constants", "FindWin32Constant"};
  // Comparing whole sets makes an additional export fail the test as surely as a lost one.
  EXPECT_EQ(exportedSymbols(dramloPath()), expected);
}

}  // namespace
}  // namespace cc::test
