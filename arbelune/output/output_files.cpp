/*
 * Checks that output files may be written and streams flights to one, a record at a time. A run
 * calls open_flight_output, then write_flight for its flights, then close_flight_output, all on
 * the same RunView, which keeps the file and the result of the confirmation. The global
 * output_selection gives the name and type; a refusal or a failed close sets its type to
 * kOutputNone, so later runs go on without output.
 */
#include "output/output_files.h"

#include "pcsim/files.h"
#include "pcsim/graphics.h"

#include "model/factor_table.h"
#include "output/file_fields.h"
#include "output/output_selection.h"
#include "ui/fatal_error.h"
#include "ui/menu_dialog.h"

namespace arbelune {

OutputSelection output_selection;

namespace {

constexpr DialogColours kMessageColours{pcsim::YELLOW, pcsim::WHITE, pcsim::YELLOW, pcsim::BLUE};

int message_box(const std::vector<std::string>& lines, const std::vector<std::string>& buttons) {
    return ask_menu(160, 100, 400, 110, kMessageColours, MenuLayout{180, 25, 65, buttons, 20, lines});
}

// A name that is all extension (".TXT") names no file DOS could make.
bool names_a_file(const std::string& name) { return !name.empty() && name[0] != '.'; }

bool streams_flights(int type) { return type == kOutputAscii || type == kOutputMystat; }

}  // namespace

void report_cannot_create() { message_box({"CANNOT CREATE OUTPUT FILE", "CHANGE FILE NAME AND TRY AGAIN"}, {"OK"}); }

ConfirmResult confirm_output_file(const std::string& name) {
    if (!names_a_file(name)) {
        report_cannot_create();
        return ConfirmResult::CannotCreate;
    }
    if (!pcsim::file_exists(name)) {
        // Made and dropped again: the file appears only when it is written whole.
        pcsim::File probe;
        if (probe.create_new(name)) {
            probe.discard();
            return ConfirmResult::GoAhead;
        }
        report_cannot_create();
        return ConfirmResult::CannotCreate;
    }
    pcsim::File existing;
    // Opened for appending rather than created, so the test leaves the old contents alone while
    // the user can still answer NO.
    if (!existing.open_append(name)) {
        report_cannot_create();
        return ConfirmResult::CannotCreate;
    }
    existing.close();
    const int answer =
        message_box({"THE FILE YOU SELECTED ALREADY EXISTS", "DO YOU WANT TO OVERWRITE THIS FILE"}, {"YES", "NO"});
    // Button 0 is YES; every other result counts as declined.
    return answer == 0 ? ConfirmResult::GoAhead : ConfirmResult::Declined;
}

// Names follow factor slot order with the response last, the order in which flight_record puts its
// values; change both together.
std::string flight_header(int type) {
    const int count = factor_table.count;
    if (type == kOutputAscii) {
        std::string text;
        for (int i = 0; i < count; ++i) text += field12(factor_table.factors[i].short_name);
        return text + field12("output") + "\n";
    }
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(factor_table.factors[i].short_name);
    names.push_back("OUTPUT");
    return mystat_header(names);
}

// Settings come from view.actual, in natural units. The first factor_table.count entries are read,
// so the count must not pass the 8 that actual holds.
std::string flight_record(int type, const RunView& view) {
    const int count = factor_table.count;
    if (type == kOutputAscii) {
        std::string text;
        for (int i = 0; i < count; ++i) text += field12(g5(view.actual[i]));
        return text + field12(g5(view.last_response)) + "\n";
    }
    std::vector<double> values;
    for (int i = 0; i < count; ++i) values.push_back(view.actual[i]);
    values.push_back(view.last_response);
    return mystat_record(values);
}

void open_flight_output(RunView& view) {
    // GoAhead is set even when there is no output, so it alone does not mean a file is open; the
    // test below and the one in write_flight check the type too.
    view.output_accepted = ConfirmResult::GoAhead;
    // A design file is written from the DOE screen only: nothing to ask about here.
    if (streams_flights(output_selection.type)) view.output_accepted = confirm_output_file(output_selection.file_name);
    if (view.output_accepted != ConfirmResult::GoAhead || !streams_flights(output_selection.type)) {
        output_selection.type = kOutputNone;
        return;
    }
    // The name has just been confirmed, so a failure here is treated as fatal instead of being
    // reported in a message box.
    if (!view.file.create(output_selection.file_name)) fatal_error(kCannotOpenOutput);
    view.file.write_text(flight_header(output_selection.type));
}

void write_flight(RunView& view) {
    if (view.output_accepted != ConfirmResult::GoAhead || !streams_flights(output_selection.type)) return;
    view.file.write_text(flight_record(output_selection.type, view));
}

bool close_flight_output(RunView& view) {
    // A run without output has no file to lose and counts as written.
    if (!view.file.is_open()) return true;
    // The end byte has to go out before the close, and it depends on the type being the same as
    // when the file was opened.
    if (output_selection.type == kOutputMystat) view.file.write_byte(static_cast<uint8_t>(kMystatEnd));
    if (view.file.close()) return true;
    output_selection.type = kOutputNone;
    return false;
}

}  // namespace arbelune
