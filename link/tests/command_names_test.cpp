// The filter of names that go into receiver commands.

#include "link/command_names.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandNames, ReservedAndControlCharactersNeverReachTheReceiver) {
    struct Case {
        QString name;
        QString filtered;
    };
    const Case cases[] = {
        {"EN55022 B", "EN55022 B"},
        {"A*B#C;D,E", "ABCDE"},
        {"line\r\nbreak", "linebreak"},
        {"tab\there", "tabhere"},
        {QString("nul") + QChar(0) + "del" + QChar(0x7F) + "c1" + QChar(0x85), "nuldelc1"},
        {QString("sep") + QChar(0x2028) + QChar(0x2029), "sep"},
        {QString::fromUtf8("dB\u00B5V/m 3 m"), QString::fromUtf8("dB\u00B5V/m 3 m")},
        {"*#;,", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rxlink::FiltraNomeComandoRx(c.name), c.filtered) << c.name.toStdString();
}

TEST(CommandNames, FilterComesBeforeTheCut) {
    // Twenty characters would keep the reserved ones and lose the tail; filtered first, the
    // receiver gets the twenty characters it can store.
    const QString name = "##;;Limit-Class-B-Quasi-Peak";
    EXPECT_EQ(rxlink::NomeComandoRx(name), "Limit-Class-B-Quasi-");
    EXPECT_EQ(rxlink::NomeComandoRx(name).size(), rxlink::LunghezzaNomeComandoRx);
    EXPECT_EQ(rxlink::NomeComandoRx("Short;"), "Short");
    EXPECT_EQ(rxlink::NomeComandoRx("abc", 0), "");
    // Two names that differ only in reserved characters are the same name to the receiver.
    EXPECT_EQ(rxlink::NomeComandoRx("Class B*"), rxlink::NomeComandoRx("Class B"));
}

} // namespace
