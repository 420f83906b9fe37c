// The Graph menu of the custom worksheet (record 9): Bar, Line and Regress choose the graph
// and its columns, Draw draws it in the right half (the worksheet goes to the left half),
// or, for a response regressed on a range of factor columns, shows the regression table.
#pragma once

#include <cstdint>

namespace vantor {

enum class CustomGraphKind { None, Bar, Line, Regress };

struct CustomGraph {
    CustomGraphKind kind;
    int16_t columns[4];  // Bar: the first; Line: 1..4 of them
    int16_t column_count;
    int16_t response;  // Regress
    int16_t first_factor;
    int16_t last_factor;
};

extern CustomGraph custom_graph;

// No graph chosen. Writes custom_graph.
void reset_custom_graph();

// "B", "L", "R" or "D". Writes sheet, design, view, menus, custom_graph and (the regression
// on a range of columns) regression_model.
void custom_graph_command(int letter);

}  // namespace vantor
