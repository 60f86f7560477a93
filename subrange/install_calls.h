#pragma once

namespace subrange {

/// The sub-range window's calls for the layers below: the Tools command, the refresh of its
/// limit inputs and the graph's pick.
void InstallCalls();

} // namespace subrange
