// The installed tree: `cmake --install --strip` into a staging folder with prefix /usr, as
// `make install` and a packager run it, gives a working stripped binary, the desktop entry and
// metainfo, the King icon, the compressed man page, the copyright and the changelog.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli_support.h"

namespace tessal::cli_test {
namespace {

namespace fs = std::filesystem;

// Installs the built program once into a temporary staging tree and checks what landed there. The
// suite's setup runs cmake and keeps its status and log; each test first requires that status to
// be 0 and then looks at the tree through paths relative to the /usr prefix. The tests share that
// one tree and only read it: the screenshot goes to a separate directory, and the man page is
// unpacked to stdout. The checks range from file names and ELF sections to the icon's single
// pixels and the options named in the man page.
const std::vector<int> kIconSizes = {16, 32, 48, 64, 128, 256};

// The shared state is static because GoogleTest builds a new fixture object for each test, while
// the install is to run once for the suite.
class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    stage_ = new TempDir;
    // DESTDIR is put in front of the prefix, so a file meant for /usr/bin ends up in
    // <stage>/usr/bin. The outcome is only stored here; SetUp judges it.
    const Outcome run =
        RunProgram(CMAKE_COMMAND, {"-E", "env", "DESTDIR=" + stage_->path().string(), CMAKE_COMMAND,
                                   "--install", TESSAL_BUILD_DIR, "--prefix", "/usr", "--strip"});
    installStatus_ = run.status;
    installLog_ = run.out + run.err;
  }
  static void TearDownTestSuite() {
    // Deleting the TempDir removes the whole staged tree, so this must wait until the last test of
    // the suite is done.
    delete stage_;
    stage_ = nullptr;
  }
  // A fatal failure in SetUp makes GoogleTest skip the test's body, so a failed install shows its
  // log instead of a string of missing files.
  void SetUp() override { ASSERT_EQ(installStatus_, 0) << installLog_; }

  // The path must be relative: with a leading slash, operator/ would drop the stage and point into
  // the real system.
  static fs::path Installed(const std::string& path) { return stage_->path() / "usr" / path; }

  static TempDir* stage_;
  static int installStatus_;
  static std::string installLog_;
};

TempDir* InstallTest::stage_ = nullptr;
// Stays -1 until an install has run, so SetUp cannot take a missing run for a success.
int InstallTest::installStatus_ = -1;
std::string InstallTest::installLog_;

TEST_F(InstallTest, EverythingLandsUnderThePrefix) {
  std::vector<std::string> expected = {"bin/tessal",
                                       "share/applications/io.github.tessal.Tessal.desktop",
                                       "share/metainfo/io.github.tessal.Tessal.metainfo.xml",
                                       "share/man/man6/tessal.6.gz",
                                       "share/doc/tessal/copyright",
                                       "share/doc/tessal/changelog.gz"};
  for (int size : kIconSizes) {
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    expected.push_back("share/icons/hicolor/" + dim + "/apps/tessal.png");
  }
  for (const auto& path : expected) {
    EXPECT_TRUE(fs::is_regular_file(Installed(path))) << path << "\n" << installLog_;
  }
  // Nothing outside the prefix.
  for (const auto& entry : fs::directory_iterator(stage_->path())) {
    // Only the top level is listed, which is enough: a file installed to /etc would show up here
    // as "etc".
    EXPECT_EQ(entry.path().filename(), "usr");
  }
}

TEST_F(InstallTest, InstalledBinaryRuns) {
  const fs::path binary = Installed("bin/tessal");
  struct stat status {};
  ASSERT_EQ(stat(binary.c_str(), &status), 0);
  EXPECT_NE(status.st_mode & S_IXOTH, 0u);
  const Outcome version = RunProgram(binary, {"--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, "tessal " TESSAL_VERSION "\n");

  TempDir dir;
  // The program runs in dir, so the relative name a.png lands there and not in the staged tree.
  const Outcome shot = RunProgram(
      binary, {"--headless", "--seed", "7", "--keys", "2", "--screenshot", "a.png"}, dir.path());
  EXPECT_EQ(shot.status, 0) << shot.err;
  // ReadPng gives width 0 for a missing or undecodable file, so this also checks that the picture
  // was written.
  EXPECT_EQ(ReadPng(dir / "a.png").width, 320);
}

// The names of an ELF file's sections.
std::set<std::string> SectionNames(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  std::set<std::string> names;
  Elf64_Ehdr header{};
  // The size test comes first so that copying the header stays within the bytes read. A file that
  // is not ELF gives an empty set.
  if (bytes.size() < sizeof header || bytes.compare(0, 4, ELFMAG) != 0) return names;
  std::memcpy(&header, bytes.data(), sizeof header);
  // Copies entry i out of the section table with memcpy, since the string's bytes need not be
  // aligned for the struct. The caller must have checked that the table lies within the file.
  const auto section = [&](int i) {
    Elf64_Shdr s{};
    std::memcpy(&s, bytes.data() + header.e_shoff + static_cast<std::size_t>(i) * sizeof s,
                sizeof s);
    return s;
  };
  if (header.e_shoff + std::size_t{header.e_shnum} * sizeof(Elf64_Shdr) > bytes.size()) {
    return names;
  }
  // e_shstrndx is the index of the section that holds the names of all the sections.
  const Elf64_Shdr strings = section(header.e_shstrndx);
  for (int i = 0; i < header.e_shnum; ++i) {
    // sh_name is an offset into that name table, and the name runs from there to the next zero
    // byte.
    names.insert(std::string(bytes.c_str() + strings.sh_offset + section(i).sh_name));
  }
  return names;
}

TEST_F(InstallTest, InstalledBinaryIsStripped) {
  const std::set<std::string> built = SectionNames(TESSAL_BINARY);
  const std::set<std::string> installed = SectionNames(Installed("bin/tessal"));
  // SectionNames returns an empty set for a file it cannot read as ELF, and an empty set would
  // pass each absence check below.
  ASSERT_TRUE(installed.count(".text")) << "not an ELF file with sections";
  EXPECT_TRUE(built.count(".symtab")) << "the built program keeps its symbols for debugging";
  for (const char* name : {".symtab", ".debug_info", ".debug_line", ".debug_str"}) {
    EXPECT_EQ(installed.count(name), 0u) << name;
  }
  EXPECT_LT(fs::file_size(Installed("bin/tessal")), fs::file_size(TESSAL_BINARY));
}

#ifdef TESSAL_README_SIZE_HOLDS
// The README gives the stripped program's size as "about N.N MB" for the Makefile's build; the
// installed program is that size to a tenth of a megabyte (10^6 bytes), so the figure is told
// again when the program grows or shrinks.
TEST_F(InstallTest, InstalledBinaryIsTheSizeTheReadmeSays) {
  const std::string readme = ReadFile(fs::path(TESSAL_SOURCE_DIR) / "README.md");
  // The spaces match only spaces, so the README must keep this phrase on one line. The group takes
  // exactly one decimal.
  const std::regex said(
      "stripped of its symbols and debugging information, about ([0-9]+\\.[0-9]) MB");
  std::smatch figure;
  ASSERT_TRUE(std::regex_search(readme, figure, said)) << "the README gives no size";
  const double megabytes = static_cast<double>(fs::file_size(Installed("bin/tessal"))) / 1e6;
  // 0.05 is half of the last digit given: "about 2.3 MB" admits 2.25 to 2.35.
  EXPECT_NEAR(megabytes, std::stod(figure[1].str()), 0.05) << "the README says " << figure[1];
}
#endif

TEST_F(InstallTest, DesktopEntryStartsTheInstalledProgramWithItsIcon) {
  const std::string entry =
      ReadFile(Installed("share/applications/io.github.tessal.Tessal.desktop"));
  ASSERT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
  // The leading newline ties each key to the start of a line. Categories has no closing newline,
  // so more categories may follow Game.
  for (const char* line : {"\nType=Application\n", "\nName=Tessal\n", "\nExec=tessal\n",
                           "\nIcon=tessal\n", "\nTerminal=false\n", "\nCategories=Game;"}) {
    EXPECT_NE(entry.find(line), std::string::npos) << "missing" << line;
  }
}

// The game's King, 14 by 14 pixels, as the board and the panel show it.
constexpr const char* kKing[14] = {
    "#.....##.....#",  //
    "##...####...##",  //
    "###.######.###",  //
    "##############",  //
    "..##########..",  //
    "..##########..",  //
    "....######....",  //
    "....######....",  //
    "....######....",  //
    "....######....",  //
    "..##########..",  //
    "..##########..",  //
    "##############",  //
    "##############",  //
};
constexpr std::uint32_t kLightGreen = 0x55FF55;  // the 256-colour palette's entries and pieces
constexpr std::uint32_t kBlack = 0x000000;

TEST_F(InstallTest, IconIsTheKingInWholePixelsWithAnOutlineInEverySize) {
  // Per size: how many icon pixels one glyph pixel takes and how wide the black outline is.
  struct Case {
    int size, scale, outline;
  } cases[] = {{16, 1, 1}, {32, 2, 1}, {48, 3, 2}, {64, 4, 2}, {128, 8, 4}, {256, 17, 9}};
  for (const Case& c : cases) {
    const std::string dim = std::to_string(c.size) + "x" + std::to_string(c.size);
    const Picture icon = ReadPng(Installed("share/icons/hicolor/" + dim + "/apps/tessal.png"));
    // Stops on an unreadable icon, whose width is 0, before the loops index pixels it does not
    // have.
    ASSERT_EQ(icon.width, c.size) << dim;
    ASSERT_EQ(icon.height, c.size) << dim;
    ASSERT_FALSE(icon.alpha.empty()) << dim << ": the icon has a transparent ground";
    // The King centred: the outlined glyph's margins differ by a pixel at most.
    const int glyph = 14 * c.scale;
    // Size 48 at scale 3 gives a glyph of 42 and a margin of 3; size 256 at scale 17 gives 238 and
    // 9, which the outline of 9 fills completely.
    const int left = (c.size - glyph) / 2;
    // The range is tested before dividing, because -1 / scale rounds to 0 and would count as the
    // glyph's first column. At size 48, pixel (3, 3) falls on the '#' at column 0 and (6, 3) on
    // the '.' at column 1.
    const auto green = [&](int x, int y) {
      const int gx = x - left;
      const int gy = y - left;
      return gx >= 0 && gy >= 0 && gx < glyph && gy < glyph &&
             kKing[gy / c.scale][gx / c.scale] == '#';
    };
    int wrong = 0;
    for (int y = 0; y < c.size; ++y) {
      for (int x = 0; x < c.size; ++x) {
        bool near = false;
        // The outline reaches equally far along rows, columns and diagonals: with 2, a 5 by 5
        // square around the pixel is searched. Pixels outside the glyph simply count as not green.
        for (int dy = -c.outline; dy <= c.outline; ++dy) {
          for (int dx = -c.outline; dx <= c.outline; ++dx) near = near || green(x + dx, y + dy);
        }
        // Green is asked first because a green pixel is also near itself. For the transparent
        // ground only alpha counts, whatever colour is stored there.
        const bool ok = green(x, y) ? icon.Alpha(x, y) == 255 && icon.At(x, y) == kLightGreen
                        : near      ? icon.Alpha(x, y) == 255 && icon.At(x, y) == kBlack
                                    : icon.Alpha(x, y) == 0;
        // All wrong pixels are counted, but only the first three of each size are printed.
        if (!ok && ++wrong <= 3) {
          ADD_FAILURE() << dim << " at " << x << "," << y << ": " << std::hex << icon.At(x, y)
                        << " alpha " << std::dec << icon.Alpha(x, y);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << dim;
  }
}

TEST_F(InstallTest, ManPageDocumentsEveryOptionOfTheHelp) {
  const Outcome unzipped =
      RunProgram(GZIP_COMMAND, {"-dc", Installed("share/man/man6/tessal.6.gz").string()});
  ASSERT_EQ(unzipped.status, 0) << unzipped.err;
  const std::string& page = unzipped.out;
  EXPECT_NE(page.find(".TH TESSAL 6"), std::string::npos);
  EXPECT_NE(page.find("tessal " TESSAL_VERSION), std::string::npos);
  const std::regex option("--[a-z-]+");
  std::set<std::string> options;
  // Naming the type of the first element lets the other braced lists become string vectors too.
  for (const auto& args : {std::vector<std::string>{"--help"},
                           {"print", "--help"},
                           {"explain", "--help"},
                           {"stats", "--help"}}) {
    const Outcome help = RunProgram(Installed("bin/tessal"), args);
    for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), option);
         it != std::sregex_iterator(); ++it) {
      options.insert(it->str());
    }
  }
  // Both options come from the help of print, so finding them shows that the commands' help was
  // collected as well.
  EXPECT_TRUE(options.count("--per-page") == 1 && options.count("--output") == 1);
  EXPECT_GE(options.size(), 8u);
  for (const std::string& name : options) {
    std::string escaped;  // as roff writes it: \- for each hyphen
    // --per-page becomes \-\-per\-page.
    for (char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(escaped), std::string::npos) << name << " is not in the man page";
  }
  for (const char* escape : {"\\er", "\\en", "\\ee", "\\e\\e", "\\ex"}) {
    EXPECT_NE(page.find(escape), std::string::npos) << escape;
  }
}

}  // namespace
}  // namespace tessal::cli_test
