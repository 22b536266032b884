#include "model/export.hpp"

#include <array>
#include <initializer_list>

#include "model/languages.hpp"
#include "model/overlap.hpp"
#include "model/table_rows.hpp"
#include "platform/path_text.hpp"

namespace tessar::app {

ExportFormat export_format_for(const std::filesystem::path& path) {
    // Compared in the path's own characters, so a name that is not valid UTF-8 (or UTF-16 on
    // Windows) cannot match and simply gives CSV.
    using Char = std::filesystem::path::value_type;
    using View = std::basic_string_view<Char>;
    const std::filesystem::path name_path = path.filename();
    const View name = name_path.native();
    const std::size_t dot = name.rfind(Char('.'));
    if (dot == View::npos || dot == 0) return ExportFormat::Csv;  // ".htm" alone has none
    const View extension = name.substr(dot + 1);
    static constexpr Char html[] = {'h', 't', 'm', 'l'};
    static constexpr Char htm[] = {'h', 't', 'm'};
    if (extension == View(html, 4) || extension == View(htm, 3)) return ExportFormat::Html;
    return ExportFormat::Csv;
}

std::string export_failed_text(const TextTable& texts, const std::filesystem::path& path) {
    return fill_placeholders(texts[export_failed], platform::path_display_text(path));
}

std::string html_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c; break;
        }
    }
    return out;
}

void html_style_block(std::string& document) {
    document +=
        "<style>\n"
        "body { font-family: Inter, sans-serif; margin: 20px; }\n"
        "table { border-collapse: collapse; width: 100%; }\n"
        "th, td { border: 1px solid #ddd; padding: 8px; text-align: left; "
        "font-family: 'JetBrains Mono', monospace; }\n"
        "th { background-color: #2B7AE0; color: white; }\n"
        "tr:nth-child(even) { background-color: #f8f8f8; }\n"
        "</style>\n";
}

namespace {

// One table document, written row by row in either format: gathered whole, or, with a sink,
// handed on in pieces of about `piece_size` bytes.
class Document {
public:
    Document(ExportFormat format, std::string_view title, std::initializer_list<std::string_view> captions,
             const TextSink* sink = nullptr)
        : format_(format), sink_(sink) {
        if (html()) {
            text_ += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
            text_ += title;
            text_ += "</title>\n";
            html_style_block(text_);
            text_ += "</head>\n<body>\n<table>\n";
        }
        row(captions, "<th>", "</th>");
    }

    bool html() const { return format_ == ExportFormat::Html; }
    // False once the sink has failed.
    bool ok() const { return ok_; }

    // Cells as they are to stand in this format (the builders escape or group beforehand).
    void row(std::initializer_list<std::string_view> cells) { body_row(cells); }
    void row(std::span<const std::string> cells) { body_row(cells); }

    // The whole document; empty when it went to a sink.
    std::string finish() && {
        if (html()) text_ += "</table>\n</body>\n</html>";  // no line feed after the last line
        if (sink_ != nullptr) hand_on();
        return std::move(text_);
    }

private:
    template <typename Cells>
    void body_row(const Cells& cells) {
        row(cells, "<td>", "</td>");
        if (sink_ != nullptr && text_.size() >= piece_size) hand_on();
    }

    template <typename Cells>
    void row(const Cells& cells, std::string_view open, std::string_view close) {
        if (html()) text_ += "<tr>";
        bool first = true;
        for (const std::string_view cell : cells) {
            if (html()) {
                text_ += open;
                text_ += cell;
                text_ += close;
            } else {
                if (!first) text_ += ',';
                append_csv_cell(cell);
            }
            first = false;
        }
        text_ += html() ? "</tr>\n" : "\n";
    }

    // RFC 4180: a cell holding a separator, a quote or a line break is quoted, its quotes doubled;
    // every other cell stands as it is. Typed VLSM names can need it; the captions, titles and
    // relation sentences of every language hold none of these characters, but every cell is
    // checked, whatever it holds.
    void append_csv_cell(std::string_view cell) {
        if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
            text_ += cell;
            return;
        }
        text_ += '"';
        for (const char c : cell) {
            if (c == '"') text_ += '"';
            text_ += c;
        }
        text_ += '"';
    }

    void hand_on() {
        if (ok_) ok_ = (*sink_)(text_);
        text_.clear();
    }

    static constexpr std::size_t piece_size = std::size_t{1} << 16;

    ExportFormat format_;
    const TextSink* sink_;
    bool ok_ = true;
    std::string text_;
};

}  // namespace

std::string subnet_table_document(ExportFormat format, const TextTable& texts,
                                  std::span<const Network> blocks, bool ipv4) {
    const std::string_view title = texts[title_subnet_table];
    Document doc = ipv4 ? Document(format, title,
                                   {texts[col_index], texts[col_network], texts[col_first_host],
                                    texts[col_last_host], texts[col_broadcast], texts[col_hosts]})
                        : Document(format, title,
                                   {texts[col_index], texts[col_network], texts[col_first_host],
                                    texts[col_last_host], texts[col_hosts]});
    // A block without a broadcast address has an empty cell; HTML groups the host counts.
    const SubnetRowForm form{"", doc.html()};
    for (std::size_t i = 0; i < blocks.size(); ++i) doc.row(subnet_row_texts(blocks[i], i, ipv4, form));
    return std::move(doc).finish();
}

std::string vlsm_allocations_document(ExportFormat format, const TextTable& texts,
                                      const VlsmResult& result) {
    Document doc(format, texts[title_vlsm_allocations],
                 {texts[col_name], texts[col_required], texts[col_network], texts[col_prefix],
                  texts[col_usable], texts[col_waste]});
    for (const VlsmAllocation& allocation : result.allocations) {
        std::array<std::string, 6> cells = allocation_row_texts(allocation);
        if (doc.html()) cells[0] = html_escape(cells[0]);  // the name, as typed
        doc.row(cells);
    }
    return std::move(doc).finish();
}

std::string summary_routes_document(ExportFormat format, const TextTable& texts,
                                    const SummaryResult& result) {
    Document doc(format, texts[title_summary_routes],
                 {texts[col_index], texts[col_summary_route], texts[col_total_addresses]});
    for (std::size_t i = 0; i < result.routes.size(); ++i) doc.row(route_row_texts(result.routes[i], i));
    return std::move(doc).finish();
}

void write_overlap_results_document(ExportFormat format, const TextTable& texts, const OverlapPairs& records,
                                    const TextSink& sink) {
    Document doc(format, texts[title_overlap_results],
                 {texts[col_network_a], texts[col_network_b], texts[col_relationship]}, &sink);
    for (std::uint64_t k = 0; k < records.size() && doc.ok(); ++k) {
        const OverlapRecord record = records[k];
        const std::string first = network_to_string(record.first);
        const std::string second = network_to_string(record.second);
        const std::string sentence = relation_text(texts, record.relation, first, second);
        doc.row({first, second, doc.html() ? html_escape(sentence) : sentence});
    }
    std::move(doc).finish();
}

std::string overlap_results_document(ExportFormat format, const TextTable& texts, const OverlapPairs& records) {
    std::string document;
    write_overlap_results_document(format, texts, records, [&document](std::string_view piece) {
        document += piece;
        return true;
    });
    return document;
}

}  // namespace tessar::app
