// Tests for resources by path: file lookup, refused escapes, the text cache and XML reading.
#include "engine/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh resources root in a temp folder, with a secret file beside it that no path may reach.
class ResourcesTest : public ::testing::Test {
protected:
    // Each test gets its own folder, named after the process id and the test, so parallel runs do
    // not share files. A folder left by an earlier run under the same name is removed first.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Parameterised tests have slashes in their names, which would turn into nested folders.
        // "Paths/ResourcesEscape" with a test ending in "/0" becomes
        // "Paths-ResourcesEscape-...-0".
        for (char& c : name)
            if (c == '/') c = '-';
        base = fs::temp_directory_path() / ("dartfall-resources-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(base);
        fs::create_directories(base / "root");
        // These two stand exactly where "../secret" and "../outside/secret" lead from the root, so
        // a path that got out would return text instead of merely missing.
        Write(base / "secret.txt", "secret");
        Write(base / "outside" / "secret.txt", "secret");
        previousRoot = Resources::Root();
        Resources::SetRoot(base / "root");
        // The sink captures this fixture, so it must not outlive it; TearDown replaces it before
        // the object goes.
        Log::SetSink([this](const LogEntry& entry) { log.push_back(entry); });
    }
    // Undoes SetUp: the sink goes first because it writes into `log`, and the root is put back
    // before its folder is deleted.
    void TearDown() override {
        Log::SetSink({});
        Resources::SetRoot(previousRoot);
        fs::remove_all(base);
    }
    // Creates missing parent folders and replaces a file that already exists. Binary mode keeps
    // bytes such as the byte order mark unchanged, and the temporary stream closes at the end of
    // the statement, so the next read sees the whole text.
    static void Write(const fs::path& file, std::string_view text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void WriteResource(const fs::path& relative, std::string_view text) const { Write(base / "root" / relative, text); }
    // Picks the messages of level Error in the order they were logged; entries of other levels
    // stay visible only in `log`.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const LogEntry& entry : log)
            if (entry.level == LogLevel::Error) errors.push_back(entry.message);
        return errors;
    }

    fs::path base;
    fs::path previousRoot;
    // Holds entries of every level, so a check that it is empty rules out warnings as well as
    // errors.
    std::vector<LogEntry> log;
};

TEST_F(ResourcesTest, PathsFindTheirFileByExtensionOrExactName) {
    WriteResource("Localisation/French.xml", "<fr/>");
    WriteResource("Level Map/Final Level/Level Map 12.txt", "level 12");
    WriteResource("settings.json", "{}");
    // "Both" has all three extensions and must give the .xml; "Pick" lacks it and must give the
    // .txt. Together they fix the order .xml, .txt, .json.
    WriteResource("Both.xml", "xml");
    WriteResource("Both.txt", "txt");
    WriteResource("Both.json", "json");
    WriteResource("Pick.txt", "txt");
    WriteResource("Pick.json", "json");
    WriteResource("README", "exact");
    WriteResource("notes.md", "md");
    // A folder whose name matches the first extension must be passed over, so that "Dir" still
    // reaches Dir.txt.
    fs::create_directories(base / "root" / "Dir.xml");
    WriteResource("Dir.txt", "txt beside a folder");

    // Each row pairs a path with the text it must give, or nullopt for a miss.
    // "Localisation/french" differs from the file in case alone, and "Localisation" is a folder;
    // both must miss.
    const struct {
        const char* path;
        std::optional<std::string> expected;
    } cases[] = {
        {"Localisation/French", "<fr/>"},
        {"Level Map/Final Level/Level Map 12", "level 12"},
        {"settings", "{}"},
        {"settings.json", "{}"},
        {"Both", "xml"},
        {"Pick", "txt"},
        {"README", "exact"},
        {"notes.md", "md"},
        {"Dir", "txt beside a folder"},
        {"Localisation/German", std::nullopt},
        {"Localisation/french", std::nullopt},
        {"Localisation", std::nullopt},
        {"Level Map/Final Level/Level Map 13", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::LoadText(c.path), c.expected) << c.path;
    // The table includes misses, so this also checks that a resource that is not there is no
    // error.
    EXPECT_TRUE(log.empty());
}

TEST_F(ResourcesTest, FindFileTriesTheCallersExtensions) {
    WriteResource("Level Map/Level Map 3.txt", "three");
    WriteResource("Level Map/Level Map 3.json", "{}");
    // The caller's order decides here: .json comes first although LoadText prefers .txt to .json.
    EXPECT_EQ(Resources::FindFile("Level Map/Level Map 3", {".json", ".txt"}),
              base / "root" / "Level Map" / "Level Map 3.json");
    // With no extensions only the exact name is tried, so the bare path misses and the full name
    // on the next line is found.
    EXPECT_EQ(Resources::FindFile("Level Map/Level Map 3", {}), std::nullopt);
    EXPECT_EQ(Resources::FindFile("Level Map/Level Map 3.txt", {}), base / "root" / "Level Map" / "Level Map 3.txt");
}

// Joins the temp root and captured log of ResourcesTest with a string parameter, one path per
// test.
class ResourcesEscape : public ResourcesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ResourcesEscape, PathLeavingTheRootIsRefusedAndNamed) {
    // This file exists, so spellings such as "./Localisation/French" or "Localisation//French"
    // would find it if the file system resolved them. They have to be refused for their form.
    WriteResource("Localisation/French.xml", "<fr/>");
    std::string path = GetParam();
    // The temp folder is known only at run time, so the cases write it as "{base}", six
    // characters, which are replaced here. This gives absolute paths, one of them to a file inside
    // the root.
    if (path.starts_with("{base}")) path.replace(0, 6, base.string());

    EXPECT_EQ(Resources::LoadText(path), std::nullopt);
    const std::vector<std::string> errors = Errors();
    // Exactly one error is expected, and it must quote the path as the caller gave it.
    ASSERT_EQ(errors.size(), 1u) << path;
    EXPECT_NE(errors[0].find("'" + path + "'"), std::string::npos) << errors[0];
}

// Covers climbing out, absolute paths, backslashes, drive letters, empty and dot segments and
// control characters. The last string is given its length, 24, because a plain literal would end
// at the zero byte: 19 characters, the zero and ".txt".
INSTANTIATE_TEST_SUITE_P(
    Paths, ResourcesEscape,
    ::testing::Values("../secret", "../outside/secret", "Localisation/../../secret", "Localisation/../French",
                      "{base}/secret", "{base}/root/Localisation/French", "..\\secret", "Localisation\\..\\..\\secret",
                      "./Localisation/French", "Localisation//French", "Localisation/French/", "", "..", ".",
                      "C:/secret", "C:secret", "Localisation/French\tx", std::string("Localisation/French\0.txt", 24)));

TEST_F(ResourcesTest, TextIsReadOnceUntilTheCacheIsCleared) {
    WriteResource("Localisation/French.xml", "first");
    EXPECT_EQ(Resources::LoadText("Localisation/French"), "first");
    WriteResource("Localisation/French.xml", "second");
    // The file already says "second", so getting "first" shows that the text came from the cache
    // and not from disk.
    EXPECT_EQ(Resources::LoadText("Localisation/French"), "first");
    Resources::ClearCache();
    EXPECT_EQ(Resources::LoadText("Localisation/French"), "second");
}

// Only found texts are cached: the first miss must not hide a file that appears later, even
// without ClearCache.
TEST_F(ResourcesTest, MissingResourceIsNotRememberedAsMissing) {
    EXPECT_EQ(Resources::LoadText("Late"), std::nullopt);
    WriteResource("Late.txt", "arrived");
    EXPECT_EQ(Resources::LoadText("Late"), "arrived");
}

TEST_F(ResourcesTest, NewRootDropsTextsOfTheOldOne) {
    WriteResource("Localisation/English.xml", "old root");
    Write(base / "other" / "Localisation" / "English.xml", "new root");
    EXPECT_EQ(Resources::LoadText("Localisation/English"), "old root");
    // The path stays the same across the two roots, so a cache kept past SetRoot would still
    // answer "old root".
    Resources::SetRoot(base / "other");
    EXPECT_EQ(Resources::LoadText("Localisation/English"), "new root");
}

// The three bytes EF BB BF are taken off the front of the text. An empty file gives a present but
// empty string, which is not the same as the nullopt of a missing one.
TEST_F(ResourcesTest, ByteOrderMarkIsDroppedAndEmptyFileIsEmptyText) {
    WriteResource("Marked.txt", "\xEF\xBB\xBFhello");
    WriteResource("Empty.txt", "");
    EXPECT_EQ(Resources::LoadText("Marked"), "hello");
    EXPECT_EQ(Resources::LoadText("Empty"), "");
}

TEST_F(ResourcesTest, BrokenXmlNamesTheResourceAndWhere) {
    EXPECT_FALSE(Resources::ParseXml("<root>\n<string name=\"a\">x</root>", "Localisation/Broken"));
    // Empty text is a parse error too, not an empty document.
    EXPECT_FALSE(Resources::ParseXml("", "Localisation/Empty"));
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Localisation/Broken"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Localisation/Empty"), std::string::npos) << errors[1];
}

TEST_F(ResourcesTest, LoadXmlReadsTheResourceAndReportsBrokenFiles) {
    // The mark in front of the XML checks that it does not disturb parsing when the text comes
    // from a file.
    WriteResource("Localisation/English.xml", "\xEF\xBB\xBF<resources><string name=\"level\">Level</string></resources>");
    WriteResource("Localisation/Broken.xml", "<resources><string>");
    const auto document = Resources::LoadXml("Localisation/English");
    // ASSERT stops the test here, since the next line dereferences the document.
    ASSERT_TRUE(document);
    EXPECT_STREQ(document->select_node("//string").node().attribute("name").value(), "level");
    EXPECT_TRUE(log.empty());

    // A missing file and a broken one both give no document, but only the broken one is logged,
    // with its resource path.
    EXPECT_FALSE(Resources::LoadXml("Localisation/Missing"));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Resources::LoadXml("Localisation/Broken"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Localisation/Broken"), std::string::npos);
}

// One row of the XmlText table. gtest prints a failing or listed row through the PrintTo below,
// which it finds because both stand in the same namespace.
struct XmlTextCase {
    const char* content;  // what stands between <string name="k"> and </string>
    const char* expected;
};
// Bytes outside printable ASCII as \xNN, so every test name stays on one line.
void PrintTo(const XmlTextCase& c, std::ostream* os) {
    *os << '"';
    for (const char* p = c.content; *p; ++p) {
        // Plain char may be signed, and a negative value would index outside the digit string. As
        // unsigned, 0xC3 splits into 12 and 3 and prints as \xc3.
        const auto byte = static_cast<unsigned char>(*p);
        if (byte < 0x20 || byte >= 0x7f)
            *os << "\\x" << "0123456789abcdef"[byte >> 4] << "0123456789abcdef"[byte & 15];
        else
            *os << *p;
    }
    *os << '"';
}

// Parses text held in memory, so it needs neither the temp root nor the captured log.
class XmlTextOfString : public ::testing::TestWithParam<XmlTextCase> {};

TEST_P(XmlTextOfString, KeepsEveryCharacterAsWritten) {
    const std::string xml = std::string("<resources><string name=\"k\">") + GetParam().content + "</string></resources>";
    const auto document = Resources::ParseXml(xml, "test");
    ASSERT_TRUE(document) << xml;
    // XmlText joins the text of the whole element in reading order, so the tags of nested elements
    // vanish and their contents stay.
    EXPECT_EQ(Resources::XmlText(document->select_node("//string").node()), GetParam().expected) << xml;
}

// The rows cover nested tags, entities, CDATA, comments and white space. &#233; is U+00E9 and
// becomes the UTF-8 bytes C3 A9. The row holding a lone space, and the one with a space between
// </b> and <i>, matter because pugixml's default flags drop text made only of white space.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmlTextOfString,
    ::testing::Values(XmlTextCase{"Hello <b>bold</b> world", "Hello bold world"},
                      XmlTextCase{"<b>bold</b> <i>italic</i>", "bold italic"},
                      XmlTextCase{"<b><i>deep</i></b>er", "deeper"},
                      XmlTextCase{"Fish &amp; chips &lt;3 caf&#233;", "Fish & chips <3 caf\xC3\xA9"},
                      XmlTextCase{"&quot;&apos;&gt;&#x41;", "\"'>A"},
                      XmlTextCase{"<![CDATA[<b>raw</b> & more]]>", "<b>raw</b> & more"},
                      XmlTextCase{"a<![CDATA[b]]>c", "abc"},
                      XmlTextCase{"\n  Line one\n  Line two\n", "\n  Line one\n  Line two\n"},
                      XmlTextCase{"  padded\t ", "  padded\t "},
                      XmlTextCase{" ", " "},
                      XmlTextCase{"a\r\nb", "a\nb"},  // XML itself turns CR LF into LF
                      XmlTextCase{"a<!-- note -->b<?hint x?>c", "abc"},
                      XmlTextCase{"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC", "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC"},
                      XmlTextCase{"", ""}));

TEST(XmlStringSelection, NestedAndDuplicateStringsComeInDocumentOrder) {
    const char* xml = R"(<?xml version="1.0" encoding="utf-8"?>
<resources>
  <string name="level">Level</string>
  <group>
    <string name="attempts">Attempts</string>
    <string name="outer">A<string name="inner">B</string>C</string>
  </group>
  <string name="level">Duplicate</string>
</resources>)";
    const auto document = Resources::ParseXml(xml, "Localisation/Test");
    ASSERT_TRUE(document);
    std::vector<std::pair<std::string, std::string>> entries;
    // "//string" selects at any depth, so a string inside another one gives an entry of its own.
    for (const pugi::xpath_node& selected : document->select_nodes("//string"))
        entries.emplace_back(selected.node().attribute("name").value(), Resources::XmlText(selected.node()));
    // "outer" includes the text of "inner", which then follows by itself. Both "level" entries are
    // kept, so choosing between duplicates is left to whoever reads the list.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"level", "Level"}, {"attempts", "Attempts"}, {"outer", "ABC"}, {"inner", "B"}, {"level", "Duplicate"}};
    EXPECT_EQ(entries, expected);
}

}  // namespace
}  // namespace engine
