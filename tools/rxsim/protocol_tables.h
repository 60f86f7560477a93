#pragma once

#include <QByteArrayView>

#include <span>

namespace rxsim {

/// One RF input link of the receivers that report their links ("#?LNK*").
struct LinkEntry {
    const char* minMHz = nullptr; ///< lowest frequency, MHz, as the receiver writes it
    const char* maxMHz = nullptr; ///< highest frequency, MHz
    const char* unit = nullptr; ///< the unit on the link, named in the replies; none: uncalibrated
};

/// A receiver model: its name on the command line and the facts its replies depend on.
struct ModelEntry {
    const char* name;
    const char* idnReply;       ///< reply line to "#?IDN*"
    const char* radiatedMinMHz; ///< range of the radiated input, for "#?3PR*" / "#?CO6*"
    const char* radiatedMaxMHz;
    bool hasLinks = false; ///< answers "#?LNK*" with two link records, else "LNK=N/A"
    LinkEntry links[2] = {};
    /// The Analyzer range on the radiated input until the program sets one, MHz.
    double radiatedStartMHz = 30;
    double radiatedStopMHz = 1000;
};

/// A fixed reply to a query "#?" + code + "*"; model nullptr: every model without its own.
struct QueryReply {
    const char* model;
    const char* code;
    const char* reply;
};

/// What a setting "#S" + code + value + "*" changes in the state the queries read back.
enum class SettingEffect {
    None,
    Bandwidth,     ///< value: the IF-bandwidth code, read back by "#?RBW *"
    Preselector,   ///< value: "ON" / "OFF", read back by "#?APS*"
    HoldTime,      ///< value: decimal ms, read back by "#?UHT*"
    UserPort,      ///< value: integer, read back by "#?UPP*"
    Attenuation,   ///< value: dB, -1 = AUTO, read back by "#?MAT*"
    Input,         ///< value: "R" radiated / "C" conducted, read back by "#?3PR*" / "#?CO6*"
    Link,          ///< value: link number 1 or 2; answered with that link's record
    AnalyzerRange, ///< value: start "e3," stop "e3" (kHz), the base family's Analyzer range
    AnalyzerBlock, ///< value: the newer receivers' nine Analyzer parameters
    /// value: kHz + "e3", the frequency of the Manual readings
    ManualFrequency,
    /// value: entry index "," frequency in Hz, one point of the table a sweep definition of
    /// step 0 measures; index 0 starts a new table
    FrequencyTable,
    /// value: the sweep definition's fields; its hold time (ms, the fifth) is then the one in
    /// use, read back by "#?UHT*"
    SweepDefinition,
};

struct SettingCode {
    const char* code;
    SettingEffect effect;
};

std::span<const ModelEntry> models();
const ModelEntry* findModel(QByteArrayView name);

std::span<const QueryReply> queryReplies();
/// The fixed reply of a query code for a model, nullptr when there is none.
const char* fixedQueryReply(const ModelEntry& model, QByteArrayView code);

std::span<const SettingCode> settingCodes();
SettingEffect settingEffect(QByteArrayView code);

/// The IF-bandwidth names the newer receivers report with "#?BWL*", code = index.
std::span<const char* const> newerReceiverBandwidths();
bool isNewerReceiver(const ModelEntry& model);

/// Starting state of the values the settings change.
inline constexpr int kInitialBandwidthCode = 5;
inline constexpr const char* kInitialHoldTimeMs = "10";
/// The attenuation the receiver reports while it chooses it itself (AUTO), dB.
inline constexpr int kAutoAttenuationDb = 10;
/// The Analyzer range on the conducted input until the program sets one, MHz.
inline constexpr double kConductedStartMHz = 0.15;
inline constexpr double kConductedStopMHz = 30;
/// The battery value the newer receivers' frames carry, hundredths of a volt.
inline constexpr int kInitialBatteryCentis = 740;

} // namespace rxsim
