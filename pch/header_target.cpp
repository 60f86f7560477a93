// The one source of each precompiled header's own target (CMakeLists.txt,
// spectrane_header_target): the header is built for it and then taken by the targets that
// compile against it.
