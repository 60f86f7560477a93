/*
 * Holds two borrowed C strings, so tables of it can be constexpr.
 */
#pragma once

struct PendingControl { const char* name; const char* issue; };
