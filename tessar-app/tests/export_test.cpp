// The export documents byte for byte, the choice of format, the safe whole-file write, and the
// Export button under the subnet table clicked as a person would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/languages.hpp"
#include "model/text_file.hpp"
#include "model/export.hpp"
#include "views/export_buttons.hpp"
#include "support/ui_driver.hpp"
#include "answered_dialog.hpp"
#include "recorded_messages.hpp"
#include "temp_dir.hpp"
#include "test_networks.hpp"

namespace tessar::app {
namespace {

using test::net;
using test::nets;

// The English text table that every expected caption below is written against.
const TextTable& english() { return text_table(UiLanguage::English); }

// The HTML document around a table: everything but the header and data rows.
std::string html_page(std::string_view title, std::string_view rows) {
    // Builds the fixed page around the header and data rows. The tests compare whole documents
    // against it byte by byte, so every character of this head and stylesheet must match the
    // exporter's output, and the page ends after "</html>" with no trailing newline.
    return std::string("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
           std::string(title) +
           "</title>\n"
           "<style>\n"
           "body { font-family: Inter, sans-serif; margin: 20px; }\n"
           "table { border-collapse: collapse; width: 100%; }\n"
           "th, td { border: 1px solid #ddd; padding: 8px; text-align: left; font-family: 'JetBrains "
           "Mono', monospace; }\n"
           "th { background-color: #2B7AE0; color: white; }\n"
           "tr:nth-child(even) { background-color: #f8f8f8; }\n"
           "</style>\n"
           "</head>\n<body>\n<table>\n" +
           std::string(rows) + "</table>\n</body>\n</html>";
}

// The format comes only from the final path component's extension, compared case-sensitively and
// only as valid UTF-8. Anything else falls back to CSV.
TEST(ExportFormat, OnlyLowerCaseHtmlAndHtmGiveHtml) {
    const struct {
        const char* path;
        ExportFormat format;
    } cases[] = {
        {"/tmp/report.htm", ExportFormat::Html},
        {"/tmp/report.html", ExportFormat::Html},
        {"report.tar.html", ExportFormat::Html},
        {"/tmp/report.HTML", ExportFormat::Csv},
        {"/tmp/report.Htm", ExportFormat::Csv},
        {"/tmp/report.txt", ExportFormat::Csv},
        {"/tmp/report.csv", ExportFormat::Csv},
        {"/tmp/report", ExportFormat::Csv},
        {"/tmp/report.", ExportFormat::Csv},             // empty extension
        {"/tmp/.htm", ExportFormat::Csv},                // the only dot starts the name
        {"/tmp/..htm", ExportFormat::Html},              // the last dot is not the first character
        {"/tmp/site.html/report", ExportFormat::Csv},    // only the final component counts
        {"/tmp/report.html\xFF", ExportFormat::Csv},     // not UTF-8
        {"/tmp/report.h\xC3\xBCml", ExportFormat::Csv},
    };
    // Each path is checked on its own, and a failure names the path.
    for (const auto& c : cases) {
        EXPECT_EQ(export_format_for(c.path), c.format) << c.path;
    }
}

// Escaping & before < and > keeps an entity the user typed, such as "&lt;", visible as typed. Both
// kinds of quote are left alone, and empty input gives empty output.
TEST(HtmlEscape, AmpersandFirstQuotesKept) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"R&D <lab>", "R&amp;D &lt;lab&gt;"},
        {"&lt;", "&amp;lt;"},  // an entity typed by the user stays visible as typed
        {"say \"hi\" 'x'", "say \"hi\" 'x'"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(html_escape(c.text), c.escaped) << c.text;
}

// Each /26 row lists the first host, the last host, the broadcast address and 62 hosts (64 − 2).
// Every line, the last one included, ends in "\n".
TEST(SubnetTableDocument, EnglishQuartersAsCsv) {
    const auto blocks = nets({"192.168.1.0/26", "192.168.1.64/26", "192.168.1.128/26", "192.168.1.192/26"});
    EXPECT_EQ(subnet_table_document(ExportFormat::Csv, english(), blocks, true),
              "#,Network,First Host,Last Host,Broadcast,Hosts\n"
              "1,192.168.1.0/26,192.168.1.1,192.168.1.62,192.168.1.63,62\n"
              "2,192.168.1.64/26,192.168.1.65,192.168.1.126,192.168.1.127,62\n"
              "3,192.168.1.128/26,192.168.1.129,192.168.1.190,192.168.1.191,62\n"
              "4,192.168.1.192/26,192.168.1.193,192.168.1.254,192.168.1.255,62\n");
}

// /31 and /32 rows have an empty broadcast cell and count 2 and 1 hosts, while /22 has 1024 − 2 =
// 1022. The HTML form groups digits with commas; CSV does not.
TEST(SubnetTableDocument, HostCountsAndEmptyBroadcastInBothForms) {
    const auto v4 = nets({"10.0.0.0/22", "10.0.4.0/31", "10.0.4.2/32"});
    EXPECT_EQ(subnet_table_document(ExportFormat::Csv, english(), v4, true),
              "#,Network,First Host,Last Host,Broadcast,Hosts\n"
              "1,10.0.0.0/22,10.0.0.1,10.0.3.254,10.0.3.255,1022\n"
              "2,10.0.4.0/31,10.0.4.0,10.0.4.1,,2\n"
              "3,10.0.4.2/32,10.0.4.2,10.0.4.2,,1\n");
    EXPECT_EQ(subnet_table_document(ExportFormat::Html, english(), v4, true),
              html_page("Subnet Table",
                        "<tr><th>#</th><th>Network</th><th>First Host</th><th>Last Host</th>"
                        "<th>Broadcast</th><th>Hosts</th></tr>\n"
                        "<tr><td>1</td><td>10.0.0.0/22</td><td>10.0.0.1</td><td>10.0.3.254</td>"
                        "<td>10.0.3.255</td><td>1,022</td></tr>\n"
                        "<tr><td>2</td><td>10.0.4.0/31</td><td>10.0.4.0</td><td>10.0.4.1</td>"
                        "<td></td><td>2</td></tr>\n"
                        "<tr><td>3</td><td>10.0.4.2/32</td><td>10.0.4.2</td><td>10.0.4.2</td>"
                        "<td></td><td>1</td></tr>\n"));

    // IPv6: five columns, no Broadcast, in both forms.
    // ::/0 counts all 2^128 addresses.
    const auto v6 = nets({"2001:db8::/64", "::/0"});
    // For IPv6 the broadcast column is dropped. A /64 counts 2^64 = 18446744073709551616, and the
    // first host is the network address plus one.
    EXPECT_EQ(subnet_table_document(ExportFormat::Csv, english(), v6, false),
              "#,Network,First Host,Last Host,Hosts\n"
              "1,2001:db8::/64,2001:db8::1,2001:db8::ffff:ffff:ffff:ffff,18446744073709551616\n"
              "2,::/0,::1,ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff,340282366920938463463374607431768211456\n");
    EXPECT_EQ(subnet_table_document(ExportFormat::Html, english(), v6, false),
              html_page("Subnet Table",
                        "<tr><th>#</th><th>Network</th><th>First Host</th><th>Last Host</th>"
                        "<th>Hosts</th></tr>\n"
                        "<tr><td>1</td><td>2001:db8::/64</td><td>2001:db8::1</td>"
                        "<td>2001:db8::ffff:ffff:ffff:ffff</td><td>18,446,744,073,709,551,616</td></tr>\n"
                        "<tr><td>2</td><td>::/0</td><td>::1</td><td>ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff</td>"
                        "<td>340,282,366,920,938,463,463,374,607,431,768,211,456</td></tr>\n"));
}

// Each named CIDR becomes an allocation that requires 50 hosts, with the usable count taken from
// usable_hosts and waste equal to usable − 50. For a /26 that is 62 usable and 12 wasted.
VlsmResult allocations(std::initializer_list<std::pair<const char*, const char*>> named) {
    VlsmResult result;
    for (const auto& [name, cidr] : named) {
        const Network network = net(cidr);
        const u128 usable = usable_hosts(network);
        result.allocations.push_back({name, 50, network, usable, usable - u128{50}});
    }
    result.free_blocks = nets({"192.168.1.128/25"});  // never written
    return result;
}

// The Prefix column is written as "/26", apart from the network address.
TEST(VlsmDocument, RowsAndTheNamesUsersType) {
    const VlsmResult sales = allocations({{"Sales", "192.168.1.0/26"}});
    EXPECT_EQ(vlsm_allocations_document(ExportFormat::Csv, english(), sales),
              "Name,Required,Network,Prefix,Usable,Waste\n"
              "Sales,50,192.168.1.0,/26,62,12\n");

    // CSV quotes a name that would break the row (RFC 4180) and leaves every other name alone;
    // HTML escapes the markup characters instead.
    const struct {
        // Each case gives the same name as a CSV cell and as an HTML cell. A comma, a quote, LF or
        // CR makes CSV wrap the cell in quotes and double any inner quote.
        const char* name;
        const char* csv_cell;
        const char* html_cell;
    } cases[] = {
        {"R&D <lab>", "R&D <lab>", "R&amp;D &lt;lab&gt;"},
        {"Sales, East", "\"Sales, East\"", "Sales, East"},
        {"the \"lab\"", "\"the \"\"lab\"\"\"", "the \"lab\""},
        {"two\nlines", "\"two\nlines\"", "two\nlines"},
        {"cr\r", "\"cr\r\"", "cr\r"},
        {"it's", "it's", "it's"},
    };
    // Every name goes into a one-row /26 allocation, so only the name cell differs from the fixed
    // row.
    for (const auto& c : cases) {
        const VlsmResult result = allocations({{c.name, "192.168.1.0/26"}});
        EXPECT_EQ(vlsm_allocations_document(ExportFormat::Csv, english(), result),
                  "Name,Required,Network,Prefix,Usable,Waste\n" + std::string(c.csv_cell) +
                      ",50,192.168.1.0,/26,62,12\n")
            << c.name;
        EXPECT_EQ(vlsm_allocations_document(ExportFormat::Html, english(), result),
                  html_page("VLSM Allocations",
                            "<tr><th>Name</th><th>Required</th><th>Network</th><th>Prefix</th>"
                            "<th>Usable</th><th>Waste</th></tr>\n"
                            "<tr><td>" + std::string(c.html_cell) +
                                "</td><td>50</td><td>192.168.1.0</td><td>/26</td><td>62</td>"
                                "<td>12</td></tr>\n"))
            << c.name;
    }
}

TEST(SummaryDocument, TotalsUpToTheIpv6DefaultRoute) {
    const SummaryResult result{nets({"10.0.0.0/8", "192.168.1.1/32", "::/0"})};
    EXPECT_EQ(summary_routes_document(ExportFormat::Csv, english(), result),
              "#,Summary Route,Total Addresses\n"
              "1,10.0.0.0/8,16777216\n"
              "2,192.168.1.1/32,1\n"
              "3,::/0,340282366920938463463374607431768211456\n");
    EXPECT_EQ(summary_routes_document(ExportFormat::Html, english(), SummaryResult{}),
              html_page("Summary Routes", "<tr><th>#</th><th>Summary Route</th><th>Total Addresses</th></tr>\n"));
}

// Three networks give three pairs, in the order (0,1), (0,2) and (1,2). The sentence names the
// containing network first when one network holds the other.
TEST(OverlapDocument, SentencesWithTheirUtf8) {
    const OverlapPairs records(nets({"10.1.0.0/16", "10.0.0.0/8", "192.168.0.0/16"}));
    const std::string rows_csv =
        "10.1.0.0/16,10.0.0.0/8,10.0.0.0/8 CONTAINS 10.1.0.0/16\n"
        "10.1.0.0/16,192.168.0.0/16,10.1.0.0/16 and 192.168.0.0/16 \xE2\x80\x94 no overlap\n"
        "10.0.0.0/8,192.168.0.0/16,10.0.0.0/8 and 192.168.0.0/16 \xE2\x80\x94 no overlap\n";
    EXPECT_EQ(overlap_results_document(ExportFormat::Csv, english(), records),
              "Network A,Network B,Relationship\n" + rows_csv);
    EXPECT_EQ(overlap_results_document(ExportFormat::Html, english(), records),
              html_page("Overlap Results",
                        "<tr><th>Network A</th><th>Network B</th><th>Relationship</th></tr>\n"
                        "<tr><td>10.1.0.0/16</td><td>10.0.0.0/8</td><td>10.0.0.0/8 CONTAINS 10.1.0.0/16</td></tr>\n"
                        "<tr><td>10.1.0.0/16</td><td>192.168.0.0/16</td>"
                        "<td>10.1.0.0/16 and 192.168.0.0/16 \xE2\x80\x94 no overlap</td></tr>\n"
                        "<tr><td>10.0.0.0/8</td><td>192.168.0.0/16</td>"
                        "<td>10.0.0.0/8 and 192.168.0.0/16 \xE2\x80\x94 no overlap</td></tr>\n"));
}

// 600 networks: 179,700 rows, megabytes of document, handed on in pieces of about 64 KiB.
TEST(OverlapDocument, WrittenInPiecesAsTheRowsAreMade) {
    std::vector<Network> list;
    for (std::uint32_t k = 0; k < 600; ++k) list.push_back(Network::v4(0x0A000000u + (k << 8), 24 - k % 3));
    const OverlapPairs records(list);
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Html}) {
        std::vector<std::string> pieces;
        // The sink returns true to ask for more. Each piece is stored so that the joined pieces
        // can be compared with the one-shot document.
        write_overlap_results_document(format, english(), records, [&](std::string_view piece) {
            pieces.emplace_back(piece);
            return true;
        });
        std::string joined;
        for (const std::string& piece : pieces) {
            // No piece may reach 70,000 bytes, and there must be more than 50 of them, so the
            // document is really handed over in pieces.
            EXPECT_LT(piece.size(), 70000u);
            joined += piece;
        }
        EXPECT_GT(pieces.size(), 50u);
        EXPECT_EQ(joined, overlap_results_document(format, english(), records));
        // CSV has one header line plus one line per pair. HTML adds 17 lines for the page around
        // the rows.
        EXPECT_EQ(std::count(joined.begin(), joined.end(), '\n'),
                  format == ExportFormat::Csv ? 179701 : 179701 + 17);

        // A sink that has failed is handed nothing more.
        std::size_t calls = 0;
        // Returning false from the first call must stop the writer, so the count stays at one.
        write_overlap_results_document(format, english(), records, [&](std::string_view) {
            ++calls;
            return false;
        });
        EXPECT_EQ(calls, 1u);
    }
}

// German changes captions and titles but not the data. The title is checked inside <title>, and
// the page must still end exactly at "</html>".
TEST(ExportDocuments, GermanCaptionsAndTitles) {
    const TextTable& german = text_table(UiLanguage::German);
    const auto blocks = nets({"10.0.0.0/30"});
    EXPECT_EQ(subnet_table_document(ExportFormat::Csv, german, blocks, true),
              "#,Netzwerk,Erster Host,Letzter Host,Broadcast,Hosts\n"
              "1,10.0.0.0/30,10.0.0.1,10.0.0.2,10.0.0.3,2\n");
    const std::string html = vlsm_allocations_document(ExportFormat::Html, german, VlsmResult{});
    EXPECT_NE(html.find("<title>VLSM-Zuweisungen</title>"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr><th>Name</th><th>Benötigt</th><th>Netzwerk</th><th>Präfix</th>"
                        "<th>Nutzbar</th><th>Ungenutzt</th></tr>\n"),
              std::string::npos)
        << html;
    EXPECT_TRUE(html.ends_with("</body>\n</html>")) << html;
}

// The file starts longer than the new text and with mode 0640. Afterwards it must hold only
// "new\n", keep 0640 and be the only entry in the folder.
TEST(WriteFileReplacing, ReplacesWholeOrLeavesTheOldFile) {
    test::TempDir dir;
    const auto target = dir.path / "export.csv";
    dir.file("export.csv", "an older and much longer file\n");
    std::filesystem::permissions(target, std::filesystem::perms(0640));

    EXPECT_TRUE(write_file_replacing(target, "new\n"));
    EXPECT_EQ(test::file_bytes(target), "new\n");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"export.csv"});  // no temporary left behind
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));

    // Failures leave what was there and nothing else.
    EXPECT_FALSE(write_file_replacing(dir.path / "gone" / "export.csv", "x"));
    std::filesystem::create_directory(dir.path / "folder");
    EXPECT_FALSE(write_file_replacing(dir.path / "folder", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "folder"));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"export.csv", "folder"}));
}

// Writing through the link must change the file it points to and leave the link itself as a
// symlink.
TEST(WriteFileReplacing, ThroughALinkReplacesTheFileItNames) {
    test::TempDir dir;
    dir.file("real.csv", "old");
    std::filesystem::create_symlink("real.csv", dir.path / "link.csv");
    EXPECT_TRUE(write_file_replacing(dir.path / "link.csv", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path / "link.csv"));
    EXPECT_EQ(test::file_bytes(dir.path / "real.csv"), "new");
}

// The Calculator with 192.168.1.0/24 split into /26, typed as a person would, then Export clicked.
void click_export_under_quarters(App& app) {
    // The driver is sized 800×900 so the table and its Export button are on screen after the
    // split.
    ui_test::UiDriver ui(ImVec2(800.0f, 900.0f));
    ui.start_app(app);
    ui.type_text("##address", "192.168.1.0");
    ui.type_text("##split", "26");
    ui.settle();
    ASSERT_EQ(app.subnet_blocks.size(), 4u);
    // This click opens the save dialog answered by the test, whose AnsweredDialog is created
    // before this call.
    ui.click("Export");
}

// The dialog is asked to save, offers CSV then HTML filters and suggests export.csv. The file then
// holds exactly the document for the format its returned name implies.
TEST(ExportUi, SubnetTableButtonWritesTheChosenFile) {
    test::TempDir dir;
    const struct {
        const char* name;  // as the dialog returns it
        const char* starts;
    } cases[] = {
        {"quarters.csv", "#,Network,First Host,Last Host,Broadcast,Hosts\n1,192.168.1.0/26,"},
        {"quarters.html", "<!DOCTYPE html>\n"},
        {"quarters", "#,Network,"},  // written under exactly the returned name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.path / c.name;
        test::AnsweredDialog dialog(path);
        App app;
        click_export_under_quarters(app);

        ASSERT_EQ(dialog.requests.size(), 1u);
        const auto& request = dialog.requests.front();
        EXPECT_TRUE(request.save);
        ASSERT_EQ(request.filters.size(), 2u);
        EXPECT_EQ(request.filters[0].name, "CSV files");
        EXPECT_EQ(request.filters[0].extensions, std::vector<std::string>{"csv"});
        EXPECT_EQ(request.filters[1].name, "HTML files");
        EXPECT_EQ(request.filters[1].extensions, std::vector<std::string>{"html"});
        EXPECT_EQ(request.default_name, "export.csv");
        EXPECT_EQ(request.default_extension, "csv");

        const std::string written = test::file_bytes(path);
        EXPECT_TRUE(written.starts_with(c.starts)) << written;
        EXPECT_EQ(written, subnet_table_document(export_format_for(path), english(), app.subnet_blocks, true));
    }
    // Exactly the three returned names exist; no temporary files are left and no names are
    // changed.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"quarters", "quarters.csv", "quarters.html"}));

    // Cancelled: nothing is written.
    test::AnsweredDialog cancelled(std::nullopt);
    App app;
    click_export_under_quarters(app);
    EXPECT_EQ(cancelled.requests.size(), 1u);
    EXPECT_EQ(dir.names().size(), 3u);
}

// The button tells its caller whether the file was written, and where; a failed write is shown
// to the user in the error message box, naming the path, while a written file shows nothing.
TEST(ExportUi, ButtonWritesTheFileOrSaysItCouldNot) {
    // export_subnet_table is drawn alone in a host window, so each answer reaches the button
    // without the rest of the app.
    test::TempDir dir;
    dir.file("notes.txt", "x");
    const auto blocks = nets({"10.0.0.0/30"});
    const struct {
        const char* what;
        std::optional<std::filesystem::path> answer;
        bool written;
    } cases[] = {
        {"writable", dir.path / "table.csv", true},
        {"folder gone", dir.path / "gone" / "table.csv", false},
        {"a file where the folder should be", dir.path / "notes.txt" / "table.csv", false},
        {"a folder", dir.path, false},
        {"cancelled", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::AnsweredDialog dialog(c.answer);
        test::RecordedMessages shown;
        ui_test::UiDriver ui;
        ui.frame([&] {
            ImGui::Begin("host");
            export_subnet_table(english(), blocks, true);
            ImGui::End();
        });
        ui.settle();
        ui.click("Export");

        ASSERT_EQ(dialog.requests.size(), 1u);
        // Cancelling shows no message, and there is no file to check.
        if (!c.answer) {
            EXPECT_TRUE(shown.messages.empty());
            continue;
        }
        EXPECT_EQ(std::filesystem::is_regular_file(*c.answer), c.written);
        if (c.written) {
            EXPECT_TRUE(shown.messages.empty());
            EXPECT_EQ(test::file_bytes(*c.answer), subnet_table_document(ExportFormat::Csv, english(), blocks, true));
        } else {
            ASSERT_EQ(shown.messages.size(), 1u);
            EXPECT_EQ(shown.messages[0].caption, "Tessarine");
            // The message names the path exactly as the dialog returned it.
            EXPECT_EQ(shown.messages[0].text, "Export failed: '" + c.answer->string() + "' could not be written");
        }
    }
}

// Every table's Export button, clicked in its mode as a person would, tells of a file that could
// not be written, in the language chosen.
TEST(ExportUi, EveryTableShowsAFailedWrite) {
    test::TempDir dir;
    dir.file("notes.txt", "x");
    // notes.txt is a regular file, so a path below it can never be created, whichever mode is
    // exporting.
    const std::filesystem::path blocked = dir.path / "notes.txt" / "export.csv";
    const struct {
        const char* what;
        CalcMode mode;
        // Captureless lambdas convert to this plain function pointer, and each one fills the
        // inputs its mode needs for a non-empty table.
        void (*fill)(App&);
    } cases[] = {
        {"subnet table", CalcMode::Calculator,
         [](App& app) {
             app.address_text = "192.168.1.0";
             app.split_prefix_text = "26";
         }},
        {"VLSM allocations", CalcMode::Vlsm,
         [](App& app) {
             app.vlsm.address_text = "192.168.1.0";
             app.vlsm.prefix_text = "24";
             app.vlsm.requirements = {RequirementRow{"Sales", "50"}};
         }},
        {"summary routes", CalcMode::Supernet, [](App& app) { app.supernet.text = "10.0.0.0/24\n10.0.1.0/24"; }},
        {"overlap results", CalcMode::Overlap, [](App& app) { app.overlap.text = "10.0.0.0/8\n10.1.0.0/16"; }},
    };
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::German}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            test::AnsweredDialog dialog(blocked);
            test::RecordedMessages shown;
            App app;
            app.selected_mode = c.mode;
            app.selected_language = language;
            c.fill(app);
            ui_test::UiDriver ui(ImVec2(800.0f, 900.0f));
            ui.start_app(app);
            // The button is found by its label in the chosen language, so German runs click the
            // German caption.
            ui.click(text_table(language)[export_]);

            ASSERT_EQ(dialog.requests.size(), 1u);
            ASSERT_EQ(shown.messages.size(), 1u);
            EXPECT_EQ(shown.messages[0].caption, "Tessarine");
            // The expected text is the language's failure template with the blocked path filled
            // in, and the path must appear in it verbatim.
            EXPECT_EQ(shown.messages[0].text, fill_placeholders(text_table(language)[export_failed], blocked.string()));
            EXPECT_NE(shown.messages[0].text.find(blocked.string()), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tessar::app
