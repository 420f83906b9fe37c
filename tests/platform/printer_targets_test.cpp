// The printer targets that lay the printout out: plain UTF-8 text appended job by job, and a
// PDF document of every printout, read back with poppler's tools as a user would see it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "pdf_reader.h"
#include "platform_run.h"

namespace {

using namespace pcsim;
using kalvemont_test::pdf_page_image;
using kalvemont_test::pdf_pages;
using kalvemont_test::pdf_printed_pages;
using kalvemont_test::read_file;
using platform_test::print_run;

bool ready() { return (printer_status() & (PRN_TIMEOUT | PRN_IO_ERROR | PRN_OUT_OF_PAPER)) == 0; }

// A page as the programs print one: a heading, a header underlined by overprinting,
// code page 437 characters, a closing carriage return and form feed.
const std::string kPage =
    "\r\n"
    "  Page: 1\r\n"
    "     Lab1  Lab2\r   ____________\r\n"
    "\xC9\xCD\xCD\xBB caf\x82 \xE0\xE1\xE3 \xF1\xF6\xFB\xAB \xB3\r\n"
    "\r\f";
const std::string kPageText =
    "\n"
    "  Page: 1\n"
    "     Lab1  Lab2\n"
    "\u2554\u2550\u2550\u2557 caf\u00e9 \u03b1\u00df\u03c0 \u00b1\u00f7\u221a\u00bd \u2502\n"
    "\f";

TEST(PcsimTextPrinter, PlainUtf8TextAppendedJobByJob) {
    kalvemont_test::ScratchFolder folder;
    kalvemont_test::write_file("out.txt", "earlier\n");
    std::string after_first;
    bool first = false;
    print_run("text:out.txt", [&] {
        first = printer_write(kPage) && printer_end_job();
        after_first = read_file("out.txt");
        printer_write("unfinished");  // ended with the run, as a line of its own
    });
    EXPECT_TRUE(first);
    EXPECT_EQ(after_first, "earlier\n" + kPageText);
    EXPECT_EQ(read_file("out.txt"), "earlier\n" + kPageText + "unfinished\n");
}

TEST(PcsimTextPrinter, AFolderThatIsNotThereIsNotReady) {
    bool was_ready = true, written = true, ended = true;
    print_run("text:/no/such/folder/out.txt", [&] {
        was_ready = ready();
        written = printer_write("x\r\n");
        ended = printer_end_job();
    });
    EXPECT_FALSE(was_ready);
    EXPECT_FALSE(written);
    EXPECT_FALSE(ended);
}

std::string numbered_lines(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

// A build without the PDF library refuses the target (the settings' tests show how).
#define SKIP_WITHOUT_PDF() \
    if (!KALVEMONT_HAVE_PDF) GTEST_SKIP() << "built without PDF printing"

TEST(PcsimPdfPrinter, EveryPrintoutOfTheRunOnPagesCompleteAfterEachJob) {
    SKIP_WITHOUT_PDF();
    kalvemont_test::ScratchFolder folder;
    std::vector<int> pages_after;
    std::vector<bool> jobs;
    print_run("pdf:out.pdf", [&] {
        // 4 lines and 70 numbered ones: a full sheet of 66, then 8 on the next.
        printer_write(kPage.substr(0, kPage.size() - 2) + numbered_lines(1, 70) + "\f");
        jobs.push_back(printer_end_job());
        pages_after.push_back(pdf_pages("out.pdf"));
        printer_write("second printout\r\n");  // no form feed: the next printout starts a sheet all the same
        jobs.push_back(printer_end_job());
        pages_after.push_back(pdf_pages("out.pdf"));
        printer_write("not ended by the program");
    });
    EXPECT_EQ(jobs, (std::vector<bool>{true, true}));
    EXPECT_EQ(pages_after, (std::vector<int>{2, 3}));
    EXPECT_EQ(pdf_pages("out.pdf"), 4);
    const auto pages = pdf_printed_pages("out.pdf");
    ASSERT_EQ(pages.size(), 4u);
    // Every character in its line and column.
    ASSERT_EQ(pages[0].size(), 66u);
    const std::vector<std::string> top(pages[0].begin(), pages[0].begin() + 5);
    EXPECT_EQ(top, (std::vector<std::string>{
                       "",
                       "  Page: 1",
                       "     Lab1  Lab2",
                       "\u2554\u2550\u2550\u2557 caf\u00e9 \u03b1\u00df\u03c0 \u00b1\u00f7\u221a\u00bd \u2502",
                       "line 1",
                   }));
    EXPECT_EQ(pages[0][65], "line 62");
    ASSERT_EQ(pages[1].size(), 8u);
    EXPECT_EQ(pages[1][0], "line 63");
    EXPECT_EQ(pages[1][7], "line 70");
    EXPECT_EQ(pages[2], std::vector<std::string>{"second printout"});
    EXPECT_EQ(pages[3], std::vector<std::string>{"not ended by the program"});
}

TEST(PcsimPdfPrinter, OverprintedUnderscoresAreDrawnAsUnderlines) {
    SKIP_WITHOUT_PDF();
    kalvemont_test::ScratchFolder folder;
    print_run("pdf:out.pdf,nofooter", [] {
        printer_write("PLAIN UNDER\r      _____\r\n");
        printer_end_job();
    });
    // At 144 dpi a point is two pixels; column c starts 18 + 7.2 c points in, the first
    // line is the top 12 points of the page, its baseline about 10 points down.
    const auto image = pdf_page_image("out.pdf", 1, 144);
    ASSERT_EQ(image.width, 1224);
    ASSERT_EQ(image.height, 1584);
    const auto x = [](int column) { return static_cast<int>((18 + 7.2 * column) * 2); };
    const int letters_top = 4, baseline = 20, below_top = 22, below_bottom = 30;
    EXPECT_GT(image.dark(x(0), letters_top, x(5) - 1, baseline), 50);       // PLAIN is there
    EXPECT_GT(image.dark(x(6), letters_top, x(11) - 1, baseline), 50);      // UNDER too
    EXPECT_EQ(image.dark(x(0), below_top, x(5) - 1, below_bottom), 0);      // nothing under PLAIN
    EXPECT_GT(image.dark(x(6), below_top, x(11) - 1, below_bottom), 60);    // a line under UNDER
    EXPECT_EQ(image.dark(x(11), 0, image.width - 1, image.height - 1), 0);  // and nothing else
    EXPECT_EQ(pdf_printed_pages("out.pdf"), std::vector<std::vector<std::string>>{{"PLAIN UNDER"}});  // the text alone
}

// The host's local date, as a handout's footer shows it.
std::string local_date() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[40];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

// Each page's footer: the program, the document as it was named when its printout began,
// the day it was printed and its place in the whole file.
TEST(PcsimPdfPrinter, FootersNameTheProgramTheDocumentTheDateAndThePage) {
    SKIP_WITHOUT_PDF();
    kalvemont_test::ScratchFolder folder;
    const std::string date_before = local_date();
    print_run(
        "pdf:out.pdf",
        [] {
            printer_write("before any name\r\n");
            printer_end_job();
            printer_document_name("CAKE.DES");
            printer_write(numbered_lines(1, 70));  // two sheets
            printer_end_job();
            printer_write("third\r\n");
            printer_document_name("ROAD.DES");  // named while a printout goes on: for the next one
            printer_end_job();
            printer_write("fourth\r\n");
            printer_end_job();
            printer_document_name("");
            printer_write("fifth\r\n");
        },
        30, "vantor");
    const std::string date_after = local_date();
    const std::vector<std::string> footers = kalvemont_test::pdf_page_footers("out.pdf");
    const auto expected = [](const std::string& date) {
        return std::vector<std::string>{
            "vantor   " + date + "   page 1 of 6",
            "vantor   CAKE.DES   " + date + "   page 2 of 6",
            "vantor   CAKE.DES   " + date + "   page 3 of 6",
            "vantor   CAKE.DES   " + date + "   page 4 of 6",
            "vantor   ROAD.DES   " + date + "   page 5 of 6",
            "vantor   " + date + "   page 6 of 6",
        };
    };
    if (footers != expected(date_before)) {
        EXPECT_EQ(footers, expected(date_after));  // printed over midnight
    }
    // The printed lines are as without a footer.
    const auto pages = pdf_printed_pages("out.pdf");
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[0], std::vector<std::string>{"before any name"});
    EXPECT_EQ(pages[1].size(), 66u);
    EXPECT_EQ(pages[3], std::vector<std::string>{"third"});
}

// ",nofooter" as the last word of the setting turns the footers off; any other comma is
// part of the file's name. The footer's ink lies in the right margin, clear of the columns.
TEST(PcsimPdfPrinter, NoFooterIsAnOptionOnlyAsTheLastWord) {
    SKIP_WITHOUT_PDF();
    kalvemont_test::ScratchFolder folder;
    struct Case {
        const char* printer;
        const char* file;
        bool footer;
    };
    const Case cases[] = {
        {"pdf:out.pdf", "out.pdf", true},   {"pdf:out.pdf,nofooter", "out.pdf", false},
        {"pdf:a,b.pdf", "a,b.pdf", true},   {"pdf:a,nofooter,nofooter", "a,nofooter", false},
        {"pdf:nofooter", "nofooter", true},
    };
    for (const Case& c : cases) {
        std::remove(c.file);
        print_run(c.printer, [] { printer_write(numbered_lines(1, 66)); });
        ASSERT_EQ(pdf_pages(c.file), 1) << c.printer;
        const std::vector<std::string> footers = kalvemont_test::pdf_page_footers(c.file);
        ASSERT_EQ(footers.size(), 1u) << c.printer;
        EXPECT_EQ(footers[0].empty(), !c.footer) << c.printer << ": " << footers[0];
        if (c.footer) {
            EXPECT_EQ(footers[0].substr(footers[0].size() - 14), "   page 1 of 1") << c.printer;
        }
        // At 72 dpi a pixel is a point: the 80 columns end 594 points in.
        const auto image = pdf_page_image(c.file, 1, 72);
        ASSERT_EQ(image.width, 612) << c.printer;
        EXPECT_EQ(image.dark(594, 0, 611, 791) > 20, c.footer) << c.printer;
        EXPECT_EQ(pdf_printed_pages(c.file)[0].back(), "line 66") << c.printer;
    }
}

TEST(PcsimPdfPrinter, AFileThatCannotBeWrittenFailsTheJobAndIsLeftAsItWas) {
    SKIP_WITHOUT_PDF();
    kalvemont_test::ScratchFolder folder;
    kalvemont_test::write_file("kept.pdf", "old");
    ASSERT_EQ(chmod("kept.pdf", 0444), 0);
    struct Case {
        const char* printer;
        bool ready;  // a missing folder shows before anything is printed
    };
    for (const Case& c : {Case{"pdf:/no/such/folder/out.pdf", false}, Case{"pdf:kept.pdf", true}}) {
        bool was_ready = !c.ready, ended = true, next_ready = false;
        print_run(c.printer, [&] {
            was_ready = ready();
            printer_write("lost\r\n");
            ended = printer_end_job();
            next_ready = ready();
        });
        EXPECT_EQ(was_ready, c.ready) << c.printer;
        EXPECT_FALSE(ended) << c.printer;
        EXPECT_EQ(next_ready, c.ready) << c.printer;
    }
    EXPECT_EQ(read_file("kept.pdf"), "old");
}

TEST(PcsimPdfPrinter, TheFontIsEmbedded) {
    SKIP_WITHOUT_PDF();
    kalvemont_test::ScratchFolder folder;
    print_run("pdf:out.pdf", [] { printer_write("x\r\n"); });
    const std::string fonts = kalvemont_test::pdf_fonts("out.pdf");
    EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find(" yes yes "), std::string::npos) << fonts;  // embedded, as a subset
}

}  // namespace
