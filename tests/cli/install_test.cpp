// The installed tree: `cmake --install --strip` into a staging folder with prefix /usr, as
// `make install` and a packager run it, gives a working stripped binary, the desktop entry and
// metainfo, the King icon, the compressed man page, the copyright and the changelog.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli_support.h"
#include "display/glyphs.h"
#include "display/profile.h"
#include "platform/backend.h"
#include "platform/headless_backend.h"
#include "platform/screen.h"

namespace tessal::cli_test {
namespace {

namespace fs = std::filesystem;

const std::vector<int> kIconSizes = {16, 32, 48, 64, 128, 256};

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    stage_ = new TempDir;
    const Outcome run =
        RunProgram(CMAKE_COMMAND, {"-E", "env", "DESTDIR=" + stage_->path().string(), CMAKE_COMMAND,
                                   "--install", TESSAL_BUILD_DIR, "--prefix", "/usr", "--strip"});
    installStatus_ = run.status;
    installLog_ = run.out + run.err;
  }
  static void TearDownTestSuite() {
    delete stage_;
    stage_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(installStatus_, 0) << installLog_; }

  static fs::path Installed(const std::string& path) { return stage_->path() / "usr" / path; }

  static TempDir* stage_;
  static int installStatus_;
  static std::string installLog_;
};

TempDir* InstallTest::stage_ = nullptr;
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
  const Outcome shot = RunProgram(
      binary, {"--headless", "--seed", "7", "--keys", "2", "--screenshot", "a.png"}, dir.path());
  EXPECT_EQ(shot.status, 0) << shot.err;
  EXPECT_EQ(ReadPng(dir / "a.png").width, 320);
}

// The names of an ELF file's sections.
std::set<std::string> SectionNames(const fs::path& path) {
  const std::string bytes = ReadFile(path);
  std::set<std::string> names;
  Elf64_Ehdr header{};
  if (bytes.size() < sizeof header || bytes.compare(0, 4, ELFMAG) != 0) return names;
  std::memcpy(&header, bytes.data(), sizeof header);
  const auto section = [&](int i) {
    Elf64_Shdr s{};
    std::memcpy(&s, bytes.data() + header.e_shoff + static_cast<std::size_t>(i) * sizeof s,
                sizeof s);
    return s;
  };
  if (header.e_shoff + std::size_t{header.e_shnum} * sizeof(Elf64_Shdr) > bytes.size()) {
    return names;
  }
  const Elf64_Shdr strings = section(header.e_shstrndx);
  for (int i = 0; i < header.e_shnum; ++i) {
    names.insert(std::string(bytes.c_str() + strings.sh_offset + section(i).sh_name));
  }
  return names;
}

TEST_F(InstallTest, InstalledBinaryIsStripped) {
  const std::set<std::string> built = SectionNames(TESSAL_BINARY);
  const std::set<std::string> installed = SectionNames(Installed("bin/tessal"));
  ASSERT_TRUE(installed.count(".text")) << "not an ELF file with sections";
  EXPECT_TRUE(built.count(".symtab")) << "the built program keeps its symbols for debugging";
  for (const char* name : {".symtab", ".debug_info", ".debug_line", ".debug_str"}) {
    EXPECT_EQ(installed.count(name), 0u) << name;
  }
  EXPECT_LT(fs::file_size(Installed("bin/tessal")), fs::file_size(TESSAL_BINARY));
}

TEST_F(InstallTest, DesktopEntryStartsTheInstalledProgramWithItsIcon) {
  const std::string entry =
      ReadFile(Installed("share/applications/io.github.tessal.Tessal.desktop"));
  ASSERT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
  for (const char* line : {"\nType=Application\n", "\nName=Tessal\n", "\nExec=tessal\n",
                           "\nIcon=tessal\n", "\nTerminal=false\n", "\nCategories=Game;"}) {
    EXPECT_NE(entry.find(line), std::string::npos) << "missing" << line;
  }
}

// The King's glyph as the display draws it: the 16x16 block of a panel cell in the 256-colour
// profile, with the King in the highlight ink one pixel inside.
Picture KingAsDrawn() {
  platform::HeadlessBackend nothing;
  const platform::ScopedBackend installed(nothing);
  platform::ResetScreen();
  display::ResetDisplayState();
  display::ChooseAdapterClass("2");  // class 3
  display::ApplyDisplayProfile();
  display::ChooseInk(10);
  display::MovePen({1, 1});
  display::DrawPieceIcon(1);
  Picture king;
  king.width = king.height = 16;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const platform::Rgb c = platform::CurrentPalette()[platform::PixelAt(x, y)];
      king.rgb.insert(king.rgb.end(), {c.r, c.g, c.b});
    }
  }
  platform::ResetScreen();
  return king;
}

TEST_F(InstallTest, IconIsTheKingGlyphInEverySize) {
  const Picture king = KingAsDrawn();
  std::set<std::uint32_t> colours;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) colours.insert(king.At(x, y));
  }
  ASSERT_EQ(colours.size(), 2u) << "the King's glyph draws nothing yet";
  for (int size : kIconSizes) {
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    const Picture icon = ReadPng(Installed("share/icons/hicolor/" + dim + "/apps/tessal.png"));
    ASSERT_EQ(icon.width, size) << dim;
    ASSERT_EQ(icon.height, size) << dim;
    const int block = size / 16;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        ASSERT_EQ(icon.At(x, y), king.At(x / block, y / block)) << dim << " at " << x << "," << y;
      }
    }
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
  for (const auto& args : {std::vector<std::string>{"--help"}, {"print", "--help"}}) {
    const Outcome help = RunProgram(Installed("bin/tessal"), args);
    for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), option);
         it != std::sregex_iterator(); ++it) {
      options.insert(it->str());
    }
  }
  EXPECT_TRUE(options.count("--per-page") == 1 && options.count("--output") == 1);
  EXPECT_GE(options.size(), 8u);
  for (const std::string& name : options) {
    std::string escaped;  // as roff writes it: \- for each hyphen
    for (char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(escaped), std::string::npos) << name << " is not in the man page";
  }
  for (const char* escape : {"\\er", "\\en", "\\ee", "\\e\\e", "\\ex"}) {
    EXPECT_NE(page.find(escape), std::string::npos) << escape;
  }
}

}  // namespace
}  // namespace tessal::cli_test
