// Links open only http, https and mailto addresses, and only those of the game's links file; the
// system language is the first preferred one the game speaks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/core/log.h"
#include "platform/services/links.h"
#include "platform/services/system_language.h"
#include "temp_data_folder.h"

namespace kelpa {
namespace {

using ::testing::ElementsAre;

// Checks which addresses Links accepts, how it loads them from JSON and opens them by name, and
// which language SystemLanguage picks from the environment. The fixture puts a recording opener in
// place of the real one, so an accepted address ends up in `opened` and no browser or mail program
// starts. The opener and the loaded addresses are shared by the whole process, so the fixture
// resets both when a test ends. The language test swaps the process's locale variables instead,
// one case at a time.
class LinksTest : public ::testing::Test {
 protected:
  LinksTest() {
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    Links::SetOpener([this](const std::string& address) {
      opened.push_back(address);
      return true;
    });
  }
  ~LinksTest() override {
    // The opener holds `this`, so it has to be taken out before `opened` and the fixture are gone.
    Links::SetOpener({});
    Links::Clear();
    Log::StopCapture();
    Log::SetEchoToStderr(true);
  }

  test::TempFolder folder{"kelpa_links"};
  std::vector<std::string> opened;
};

TEST_F(LinksTest, OnlyWebAndMailAddressesPass) {
  // The scheme may be in capitals, but a web address needs a host directly after the slashes, with
  // no user name before it and no blank or line break anywhere. A mail address needs more than a
  // bare name.
  struct Case {
    const char* address;
    bool safe;
  } cases[] = {
      {"https://kelpa.example/surf", true},
      {"http://kelpa.example", true},
      {"HTTPS://KELPA.EXAMPLE/a?b=c#d", true},
      {"mailto:support@kelpa.example", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"kelpa.example/surf", false},
      {"https://", false},
      {"https:///path", false},
      {"https://user@evil.example", false},
      {"https://kelpa.example/a b", false},
      {"https://kelpa.example/\n", false},
      {"mailto:nobody", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Links::IsSafe(c.address), c.safe) << c.address;
}

TEST_F(LinksTest, TheFileGivesTheAddressesAndABadEntryIsLeftOutWithALogLine) {
  const std::string path = folder / "links.json";
  // Two good entries, one with a scheme that is refused and one that is not a string. Load still
  // returns true, because a bad entry costs only itself.
  test::WriteBytes(path,
                   R"({"information": "https://kelpa.example/surf", "support": "mailto:support@kelpa.example",
                             "shell": "file:///bin/sh", "count": 3})");
  ASSERT_TRUE(Links::Load(path));
  EXPECT_TRUE(
      Log::Contains(path + ": \"shell\" is \"file:///bin/sh\", not an http, https or mailto address"));
  EXPECT_TRUE(Log::Contains("\"count\" is 3"));
  EXPECT_TRUE(Links::OpenInformationPage());
  EXPECT_TRUE(Links::Open("support"));
  EXPECT_FALSE(Links::Open("shell"));
  EXPECT_FALSE(Links::Open("store"));
  // Neither the refused "shell" nor the unknown "store" got as far as the opener.
  EXPECT_THAT(opened, ElementsAre("https://kelpa.example/surf", "mailto:support@kelpa.example"));
  EXPECT_TRUE(Log::Contains("no address named \"store\""));

  // The first text does not parse, and the second is valid JSON but an array instead of an object.
  // Both fail the whole load, and the addresses loaded above must be gone as well.
  for (const char* bad : {"not json", "[\"https://kelpa.example\"]"}) {
    test::WriteBytes(path, bad);
    EXPECT_FALSE(Links::Load(path)) << bad;
    EXPECT_TRUE(Links::Address("information").empty()) << "nothing kept from before";
  }
  EXPECT_FALSE(Links::Load(folder / "missing.json"));
  EXPECT_TRUE(Log::Contains("missing.json can't be read"));
}

TEST_F(LinksTest, TheGamesOwnFileHasItsInformationPage) {
  ASSERT_TRUE(Links::Load(std::string(KELPA_SOURCE_DIR) + "/data/links.json"));
  EXPECT_TRUE(Links::IsSafe(Links::Address("information")));
  // Capture began in the fixture's constructor, so a single complaint about an entry in the
  // shipped file fails the test.
  EXPECT_TRUE(Log::Captured().empty()) << "every entry is good";
}

// Sets the locale variables SDL reads for one case and puts them back.
class LocaleEnvironment {
 public:
  // Clears all five variables, so that only the one a case sets can decide the result, whatever
  // the machine running the test has set.
  LocaleEnvironment() {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      // The value is copied because getenv's pointer need not outlive the unsetenv below. An empty
      // optional means the variable was not set, which differs from set but empty.
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
  }
  ~LocaleEnvironment() {
    // saved_ was filled in the order of kNames, so the same index belongs to the same variable.
    for (size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE",
                                           "SDL_PREFERRED_LOCALES"};
  std::vector<std::optional<std::string>> saved_;
};

// "fr:ja:en" gives "ja", the first in the list that the game speaks. French alone, or the plain
// "C" locale, falls back to "en".
TEST(SystemLanguage, TheFirstPreferredLanguageTheGameSpeaks) {
  struct Case {
    const char* variable;
    const char* value;
    const char* language;
  } cases[] = {
      {"LANG", "ja_JP.UTF-8", "ja"},  {"LANG", "en_GB.UTF-8", "en"},
      {"LANG", "fr_FR.UTF-8", "en"},  {"LANG", "C", "en"},
      {"LANGUAGE", "fr:ja:en", "ja"}, {"SDL_PREFERRED_LOCALES", "de_DE,ja_JP", "ja"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so the variable set by one is gone before the next.
    LocaleEnvironment env;
    setenv(c.variable, c.value, 1);
    EXPECT_EQ(SystemLanguage(), c.language) << c.variable << "=" << c.value;
  }
}

}  // namespace
}  // namespace kelpa
