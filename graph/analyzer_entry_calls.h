#pragma once

// What the mode dispatcher and the Analyzer entry ask of the graph.

namespace graph {

/// Empties the IF-bandwidth text the trace update compares against (each Analyzer dispatch).
void AzzeraTestoBWIFAn();
/// Clears the picture of `MainPict`.
void CancellaPictureMainPict();
/// The empty graph on `MainPict`, the Analyzer traces emptied and the marker state cleared
/// (each Analyzer entry).
void AzzeraGraficoAn();
/// At the main window's load: the zoom cursor of `MainPict` and the sweep view's point count.
void PreparaGraficoMain();

} // namespace graph
