#pragma once

// The click report text of the fixtures of click_window_test.cpp, worked out by hand from the
// text layout: every line without its CR LF, a CR line as "\r".

namespace click::testing {

/// The current-form fixture saved as Fixture.TXT, Include Click Details ticked, the header
/// file two lines long (the header copy closes with a CR line).
inline const char* const RigheFixtureTXT[] = {
    "Spectrane test lab",
    "Room 2",
    "\r",
    "----------------------------------------------------------------------------------------------"
    "-----",
    "                          Click meter report Fixture 05/03/2024 14:07:09                      "
    "     ",
    "----------------------------------------------------------------------------------------------"
    "-----",
    "                                         Worst Line Search                                    "
    "     \r",
    "\r",
    "|  Line   |  Limit |<=10ms |<=20ms |<=0.2s |  From   |   Other  | Total | Time  |    N    | "
    "Worst |",
    "|         |  dB\xB5V  |       |       |       |Exception|than click|Clicks | min.  |  rate   "
    "|       |",
    "|         |        |       |       |       |   E4    |    ms    |       |       |         |   "
    "    |",
    "|     L3-1|    46.5|      1|      0|      0|      (2)|         6|      1|    7.0|      6.5|   "
    "   .|",
    "\r",
    "                           ---------------------------------------------",
    "                                           Click Details                ",
    "\r",
    "                           |    |Duration|Interval|Delta Level|  Time  |",
    "                           |    |   ms   |   ms   |    dB     |    s   |",
    "                           |   1|     1.5|    50.0|       1.50|    12.5|",
    "                           ---------------------------------------------",
    "\r",
    "\r",
    "|  Line   |  Limit |<=10ms |<=20ms |<=0.2s |  From   |   Other  | Total | Time  |    N    | "
    "Worst |",
    "|         |  dB\xB5V  |       |       |       |Exception|than click|Clicks | min.  |  rate   "
    "|       |",
    "|         |        |       |       |       |   E4    |    ms    |       |       |         |   "
    "    |",
    "|     L3-2|    47.5|      2|      1|      0|        0|         0|      2|    8.0|      7.5|   "
    "   X|",
    "\r",
    "                           ---------------------------------------------",
    "                                           Click Details                ",
    "\r",
    "                           |    |Duration|Interval|Delta Level|  Time  |",
    "                           |    |   ms   |   ms   |    dB     |    s   |",
    "                           |   1|     2.5|  > 1000|        ***|     1.0|",
    "                           |   2|     2.0|   300.0|        ---|   123.4|",
    "                           ---------------------------------------------",
    "----------------------------------------------------------------------------------------------"
    "-----",
    "\r",
    "\r",
    "\r",
    "----------------------------------------------------------------------------------------------"
    "-----",
    "                                         Final Test Report                                    "
    "     \r",
    "\r",
    "|Frequency|  Limit |<=10ms |<=20ms |<=0.2s |  From   |   Other  | Total | Time  |Max Click| "
    "Pass  |",
    "|   MHz   |Quartile|       |       |       |Exception|than click|Clicks | min.  | Allowed | "
    "Fail  |",
    "|         |  dB\xB5V  |       |       |       |   E4    |    ms    |       |       |         "
    "|       |",
    "|     0.15|    40.5|      0|      1|      0|        3|         2|      1|    2.0|        3|   "
    "Pass|",
    "\r",
    "                           ---------------------------------------------",
    "                                           Click Details                ",
    "\r",
    "                           |    |Duration|Interval|Delta Level|  Time  |",
    "                           |    |   ms   |   ms   |    dB     |    s   |",
    "                           |   1|     3.5|   100.0|      12.34|     ---|",
    "                           ---------------------------------------------",
    "----------------------------------------------------------------------------------------------"
    "-----",
};

/// The old-form fixture saved as Old.PDF: its .TPT, without the header lines.
inline const char* const RigheOldTPT[] = {
    "----------------------------------------------------------------------------------------------"
    "-----",
    "                            Click meter report Old 05/03/2024 14:07:09                        "
    "     ",
    "----------------------------------------------------------------------------------------------"
    "-----",
    "                                         Worst Line Search                                    "
    "     \r",
    "\r",
    "|  Line   |  Limit |<=10ms |<=20ms |<=0.2s |  From   |   Other  | Total | Time  |    N    | "
    "Worst |",
    "|         |  dB\xB5V  |       |       |       |Exception|than click|Clicks | min.  |  rate   "
    "|       |",
    "|         |        |       |       |       |   E4    |    ms    |       |       |         |   "
    "    |",
    "|     L3-1|    46.5|      1|      0|      0|      (2)|         6|      1|    7.0|      6.5|   "
    "   .|",
    "\r",
    "                               ------------------------------------",
    "                                           Click Details           ",
    "\r",
    "                               |    |Duration|Interval|Delta Level|",
    "                               |    |   ms   |   ms   |    dB     |",
    "                               |   1|     1.5|    50.0|       1.50|",
    "                               ------------------------------------",
    "\r",
    "\r",
    "|  Line   |  Limit |<=10ms |<=20ms |<=0.2s |  From   |   Other  | Total | Time  |    N    | "
    "Worst |",
    "|         |  dB\xB5V  |       |       |       |Exception|than click|Clicks | min.  |  rate   "
    "|       |",
    "|         |        |       |       |       |   E4    |    ms    |       |       |         |   "
    "    |",
    "|     L3-2|    47.5|      2|      1|      0|        0|         0|      2|    8.0|      7.5|   "
    "   X|",
    "\r",
    "                               ------------------------------------",
    "                                           Click Details           ",
    "\r",
    "                               |    |Duration|Interval|Delta Level|",
    "                               |    |   ms   |   ms   |    dB     |",
    "                               |   1|     2.5|  > 1000|        ***|",
    "                               |   2|     2.0|   300.0|        ---|",
    "                               ------------------------------------",
    "----------------------------------------------------------------------------------------------"
    "-----",
    "\r",
    "\r",
    "\r",
    "----------------------------------------------------------------------------------------------"
    "-----",
    "                                         Final Test Report                                    "
    "     \r",
    "\r",
    "|Frequency|  Limit |<=10ms |<=20ms |<=0.2s |  From   |   Other  | Total | Time  |Max Click| "
    "Pass  |",
    "|   MHz   |Quartile|       |       |       |Exception|than click|Clicks | min.  | Allowed | "
    "Fail  |",
    "|         |  dB\xB5V  |       |       |       |   E4    |    ms    |       |       |         "
    "|       |",
    "|     0.15|    40.5|      0|      1|      0|        3|         2|      1|    2.0|        3|   "
    "Pass|",
    "\r",
    "                               ------------------------------------",
    "                                           Click Details           ",
    "\r",
    "                               |    |Duration|Interval|Delta Level|",
    "                               |    |   ms   |   ms   |    dB     |",
    "                               |   1|     3.5|   100.0|      12.34|",
    "                               ------------------------------------",
    "----------------------------------------------------------------------------------------------"
    "-----",
};

} // namespace click::testing
