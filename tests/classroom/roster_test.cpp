// The roster: the lines that are names, the ones refused, the DOS names made from the names,
// and roster.csv read back with names that need quoting.
#include <gtest/gtest.h>

#include "class_files.h"
#include "csv_reader.h"
#include "roster.h"

namespace {

// Takes roster text through read_roster to names or a problem, names through dos_stems to DOS
// names, and students through roster_csv and back through parse_roster_csv, comparing the results
// with values written out here. The last test calls read_csv by itself, for the quoting. The tests
// share no state and can run in any order.
TEST(ClassroomRoster, NamesCommentsBlankLinesAndRefusals) {
    // The input mixes CRLF and LF ends, a line of one tab, an indented comment and a last line
    // without an end; three trimmed names must come out and nothing else.
    const classroom::RosterResult r =
        classroom::read_roster("# Class 3B\r\n  Ann Smith \r\n\r\n\t\nBen Okafor\n   # a comment too\nChloé Martin");
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(r.names, (std::vector<std::string>{"Ann Smith", "Ben Okafor", "Chloé Martin"}));

    struct Case {
        std::string text, problem;
    };
    const Case refused[] = {
        {"", "it holds no name"},
        {"# only a comment\n\n", "it holds no name"},
        {"Ann\nBen\nann\n", "line 3: \"ann\" is on the roster twice"},
        {"Ann\nB\x01n\n", "line 2 is not a name in plain text"},
        {"Ann\n\xC3\n", "line 2 is not a name in plain text"},
        {"Ann\n\xFF\xFE"
         "Bob\n",
         "line 2 is not a name in plain text"},
        {std::string(81, 'x'), "line 1: a name is at most 80 bytes long"},
    };
    for (const Case& c : refused) {
        const classroom::RosterResult result = classroom::read_roster(c.text);
        EXPECT_TRUE(result.names.empty()) << c.text;
        // rfind from position 0 can match at the start alone, which makes this a prefix test; the
        // message may go on after it.
        EXPECT_EQ(result.problem.rfind(c.problem, 0), 0u) << c.text << ": " << result.problem;
    }
}

TEST(ClassroomRoster, DosNamesAreShortPlainAndDifferent) {
    const std::vector<std::string> names = {"Ann Smith",
                                            "Alan Smith",
                                            "Adam Smith",
                                            "Cher",
                                            "Chloé Martin",
                                            "Zoë Ødegård",
                                            "Maximilian Oberhuber-Grünwald",
                                            "李小龙",
                                            "Con",
                                            "Lpt1",
                                            "O'Brien, Mary",
                                            "Annabelle Smithsonian",
                                            "a s",
                                            "Anne Smith",
                                            "Martin Luther King Jr.",
                                            "John Paul Jones III",
                                            "Ivo Sr",
                                            "Hank Williams, Sr",
                                            "Louis IV",
                                            "Jr"};
    const std::vector<std::string> stems = classroom::dos_stems(names);
    // The first letter and the last word make the stem, cut to eight: Maximilian
    // Oberhuber-Grünwald gives MOBERHUB. Accents are dropped, endings such as Jr. and IV are
    // skipped unless nothing else is left, and a name with no usable letter becomes STUDENT. CON
    // and LPT1 are device names in DOS, so they take a number without any duplicate.
    const std::vector<std::string> expected = {
        "ASMITH", "ASMITH2",  "ASMITH3", "CHER",    "CMARTIN", "ZODEGARD", "MOBERHUB", "STUDENT",  "CON2",  "LPT12",
        "OMARY",  "ASMITHSO", "AS",      "ASMITH4", "MKING",   "JJONES",   "IVO",      "HWILLIAM", "LOUIS", "JR"};
    EXPECT_EQ(stems, expected);
    // Many of one name: the number grows and the stem shrinks to keep eight characters.
    const std::vector<std::string> many = classroom::dos_stems(std::vector<std::string>(12, "Bartholomew"));
    EXPECT_EQ(many[0], "BARTHOLO");
    EXPECT_EQ(many[1], "BARTHOL2");
    // BARTHOLO is eight letters; 2 leaves room for seven of them and 10 for six.
    EXPECT_EQ(many[9], "BARTHO10");
    for (const auto& list : {stems, many})
        for (const std::string& s : list) {
            EXPECT_LE(s.size(), 8u);
            EXPECT_EQ(s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos) << s;
        }
}

// roster.csv through the suite's CSV writer and back: commas, quotes and blanks in names.
TEST(ClassroomRoster, RosterCsvReadsBackWhatItWrote) {
    const std::vector<classroom::Student> students = {{"Smith, Ann", "ASMITH", "ASMITH.SIM"},
                                                      {"Ben \"Benny\" Okafor", "BOKAFOR", "BOKAFOR.SIM"},
                                                      {" Chloé Martin", "CMARTIN", "CMARTIN.SIM"}};
    // The seed is the largest 64-bit unsigned value, which a signed integer or a double would not
    // carry exactly.
    const std::string text = classroom::roster_csv(students, 18446744073709551615ull);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "name,dos_name,file,seed\r\n");
    EXPECT_NE(text.find("\"Smith, Ann\",ASMITH,ASMITH.SIM,18446744073709551615\r\n"), std::string::npos);
    std::vector<classroom::Student> back;
    std::string problem;
    ASSERT_TRUE(classroom::parse_roster_csv(text, back, problem)) << problem;
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].name, students[i].name);
        EXPECT_EQ(back[i].stem, students[i].stem);
        EXPECT_EQ(back[i].file, students[i].file);
    }
    // Tables that are not a roster: an open quote, missing columns, a file name with a path
    // or a DOS name that could be one.
    for (const std::string bad : {"name,dos_name,file\r\n\"Ann,ASMITH,ASMITH.SIM\r\n", "name,file\r\nAnn,A.SIM\r\n",
                                  "name,dos_name,file\r\nAnn,ASMITH,../x.sim\r\n",
                                  "name,dos_name,file\r\nAnn,../X,X.SIM\r\n", "name,dos_name,file\r\nAnn\r\n", ""}) {
        EXPECT_FALSE(classroom::parse_roster_csv(bad, back, problem)) << bad;
        EXPECT_FALSE(problem.empty());
    }
}

TEST(ClassroomRoster, CsvReaderFields) {
    classroom::CsvTable t;
    // A doubled quote inside quotes stands for one quote, a lone comma makes two empty fields, and
    // a line break inside quotes belongs to the field. The last row has no line end and still
    // counts.
    ASSERT_TRUE(classroom::read_csv("a,\"b,c\",\"d\"\"e\"\r\n,\n\"x\r\ny\"", t));
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0], (std::vector<std::string>{"a", "b,c", "d\"e"}));
    EXPECT_EQ(t[1], (std::vector<std::string>{"", ""}));
    EXPECT_EQ(t[2], (std::vector<std::string>{"x\r\ny"}));
    EXPECT_FALSE(classroom::read_csv("\"open", t));
    EXPECT_FALSE(classroom::read_csv("\"closed\"x,y", t));
}

}  // namespace
