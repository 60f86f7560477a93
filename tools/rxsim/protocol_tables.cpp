// The receiver's side of the command protocol, as data. A command is "#" + body + "*"; every
// reply line ends with CR LF (added where the reply is sent). Replies are shaped so that the
// program finds its keys by substring search: key "=" value, key "=OK" for an accepted setting,
// key "=N/A" for a missing feature, "SERR" for a command the receiver does not know.
#include "tools/rxsim/protocol_tables.h"

#include <cstring>

namespace rxsim {

namespace {

// IDN replies: the identification looks for the prefix up to " -" and takes the firmware text
// after the blank that follows it, up to the line end. The text is a release number followed by
// the build date, as the receivers write it. The TQ60 and TQ70 put their option list ("Opt.1")
// between prefix and firmware; the firmware starts three characters after "Opt.", so the option
// is one character and " - " separates it from the release.
constexpr ModelEntry kModels[] = {
    // Base receiver, firmware 2.13: above the MIL (1.77) and Rms-Avg (2.08) release thresholds,
    // so the program asks "#?MIL*" and "#?CRA*".
    {"VR41", "IDN=VR41-FW - 2.13 Rel. 14/03/2016", "30", "3000"},
    // The base receiver with an RF extension unit switched on ("#?BCD*" names it).
    {"VR41+VX23", "IDN=VR41-FW - 2.13 Rel. 14/03/2016", "28", "3000"},
    {"VR41+VX26", "IDN=VR41-FW - 2.13 Rel. 14/03/2016", "28", "6020"},
    // The 18 GHz unit starts above 6 GHz: its default Analyzer range is a gigahertz above that.
    {"VR41+VX28", "IDN=VR41-FW - 2.13 Rel. 14/03/2016", "6000", "18020", false, {}, 6100, 7100},
    // The base receiver with a ZF27 front end reported by "#?BCD*".
    {"VR41+ZF27", "IDN=VR41-FW - 2.13 Rel. 14/03/2016", "30", "3000"},
    // Base receiver of the 30P family (combined conducted / radiated unit, reported by "#?BCD*").
    {"VR41/30P", "IDN=VR41/30P - 2.13 Rel. 14/03/2016", "30", "3000"},
    {"VR41/03P", "IDN=VR41/03P - 2.13 Rel. 14/03/2016", "30", "3000"},
    {"VR41/60P", "IDN=VR41/60P - 2.13 Rel. 14/03/2016", "30", "6000"},
    // F-variant with two RF links: link 1 calibrated with a 6 GHz unit, link 2 uncalibrated.
    // Release 1.90 is above 1.82, so with an extension attached it takes the link commands.
    {"VR41F",
     "IDN=VR41F-FW - 1.90 Rel. 02/11/2018",
     "30",
     "6000",
     true,
     {{"30", "6000", "VX26"}, {}}},
    {"VR41F+VX26",
     "IDN=VR41F-FW - 1.90 Rel. 02/11/2018",
     "30",
     "6000",
     true,
     {{"30", "6000", "VX26"}, {}}},
    // Release 1.82 exactly: not above the link-command threshold.
    {"VR41F-182+VX26",
     "IDN=VR41F-FW - 1.82 Rel. 20/06/2017",
     "30",
     "6000",
     true,
     {{"30", "6000", "VX26"}, {}}},
    {"LT52", "IDN=LT52-FW - 1.05 Rel. 09/09/2015", "30", "3000"},
    {"LT52/00", "IDN=LT52/00-FW - 1.05 Rel. 09/09/2015", "30", "3000"},
    {"LT52/01", "IDN=LT52/01-FW - 1.05 Rel. 09/09/2015", "30", "3000"},
    // LT52 variant 02: conducted input only.
    {"LT52/02", "IDN=LT52/02-FW - 1.05 Rel. 09/09/2015", "30", "3000"},
    {"LT52/03", "IDN=LT52/03-FW - 1.05 Rel. 09/09/2015", "30", "3000"},
    // Newer receivers with option 1 (a conducted / radiated input switch).
    {"TQ60", "IDN=TQ60-FW - Opt.1 - 1.20 Rel. 04/05/2021", "30", "6000"},
    {"TQ70", "IDN=TQ70-FW - Opt.1 - 1.20 Rel. 04/05/2021", "30", "6000"},
    // Front ends: the program skips "#?BCD*" and checks the calibration with "#?CAL*".
    {"ZF27", "IDN=ZF27-FW - 1.10 Rel. 30/01/2019", "30", "3000"},
    {"ZF27F", "IDN=ZF27F-FW - 1.10 Rel. 30/01/2019", "30", "3000"},
    {"QA9", "IDN=QA9-FW - 1.10 Rel. 30/01/2019", "30", "3000"},
    // OEM models (recognised by the OEM edition; the normal edition knows KP3C and JN55F as
    // F-variants). Their input query is "#?CO6*"; types 2 and 3 read the links.
    {"KP3C",
     "IDN=KP3C-FW - 1.50 Rel. 12/12/2019",
     "30",
     "6000",
     true,
     {{"30", "6000", "VX26"}, {"6000", "18000", "VX28"}}},
    {"JN55F",
     "IDN=JN55F-FW - 1.50 Rel. 12/12/2019",
     "30",
     "6000",
     true,
     {{"30", "6000", "VX26"}, {"6000", "18000", "VX28"}}},
    {"60OEM", "IDN=60 OEM - 1.00 Rel. 01/07/2014", "30", "6000"},
};

constexpr QueryReply kQueryReplies[] = {
    // Extension unit status: "OFF" = no unit switched on. The 30P family names its unit; a unit
    // switched on is "ON" with its name (extension unit, 30P-family unit or front end).
    {nullptr, "BCD", "BCD=OFF"},
    {"VR41+VX23", "BCD", "BCD=ON VX23"},
    {"VR41+VX26", "BCD", "BCD=ON VX26"},
    {"VR41+VX28", "BCD", "BCD=ON VX28"},
    {"VR41+ZF27", "BCD", "BCD=ON ZF27"},
    {"VR41F+VX26", "BCD", "BCD=ON VX26"},
    {"VR41F-182+VX26", "BCD", "BCD=ON VX26"},
    {"VR41/30P", "BCD", "BCD=OFF 30P"},
    {"VR41/60P", "BCD", "BCD=ON 60P"},
    {"60OEM", "BCD", "BCD=OFF OEM"},
    {"LT52", "BCD", "BCD=OFF 30P"},
    {"LT52/02", "BCD", "BCD=OFF 30P"},
    // MIL IF filters and the Rms-Avg detector are enabled; the LT52 has no MIL filters.
    {nullptr, "MIL", "MIL=OK"},
    {"LT52", "MIL", "MIL=N/A"},
    {"LT52/00", "MIL", "MIL=N/A"},
    {"LT52/01", "MIL", "MIL=N/A"},
    {"LT52/02", "MIL", "MIL=N/A"},
    {"LT52/03", "MIL", "MIL=N/A"},
    {nullptr, "CRA", "CRA=OK"},
    // Battery: 7.2 V, state 0 (no second value, not charging). The newer receivers report the
    // charge in percent, the voltage and the state.
    {nullptr, "BAT", "BAT=7.2;0"},
    {"TQ60", "BAT", "BAT=78,7.4;0"},
    {"TQ70", "BAT", "BAT=78,7.4;0"},
    // Calibration of the front ends is present ("CAL=MIS" when missing or out of date).
    {nullptr, "CAL", "CAL=OK"},
    // Maximum attenuation of the newer receivers, dB.
    {"TQ60", "MAA", "MAA=50"},
    {"TQ70", "MAA", "MAA=55"},
    // Internal firmware of the TQ70, checked before limits are stored in it.
    {"TQ70", "IFW", "IFW=TQ70_INT - FW 1.20"},
};

constexpr SettingCode kSettingCodes[] = {
    {"RBW", SettingEffect::Bandwidth},     // IF bandwidth code
    {"APS", SettingEffect::Preselector},   // preselector, Analyzer
    {"MPS", SettingEffect::Preselector},   // preselector, Manual
    {"AHT", SettingEffect::HoldTime},      // hold time, Analyzer
    {"MHT", SettingEffect::HoldTime},      // hold time, Manual
    {"UPP", SettingEffect::UserPort},      // user port (LISN or switch box line)
    {"AAT", SettingEffect::Attenuation},   // attenuator, Analyzer
    {"MAT", SettingEffect::Attenuation},   // attenuator, Manual
    {"3PR", SettingEffect::Input},         // conducted / radiated input
    {"CO6", SettingEffect::Input},         // the same on the OEM models
    {"LNK", SettingEffect::Link},          // RF link switch
    {"AFF", SettingEffect::AnalyzerRange}, // Analyzer start and stop, base family
    {"AFD", SettingEffect::AnalyzerBlock}, // the newer receivers' Analyzer parameters
    // Manual frequency
    {"MAF", SettingEffect::ManualFrequency},
    // Sweep definition, "#SSFD " start;stop;step;detectors;hold;...
    {"SFD", SettingEffect::SweepDefinition},
    // Acknowledged without state: level, RF-output attenuator, tracking frequency, combined
    // sweep settings, 7.5 MHz preselector, display, preamplifier, pulse limiter, dynamics and
    // reference level, minimum attenuation, volume, demodulator, RF output, ZF27 high-pass,
    // input mode, tracking and CapMet, tracking, detector, stop, pulse generator (PWD, GOU,
    // PRF, GBN, IGL), LISN lines, LN33 line, custom limits, margin and frequency table.
    {"TGL", SettingEffect::None},
    {"GAT", SettingEffect::None},
    {"TGF", SettingEffect::None},
    {"SSW", SettingEffect::None},
    {"HIS", SettingEffect::None},
    {"CRN", SettingEffect::None},
    {"APA", SettingEffect::None},
    {"MPA", SettingEffect::None},
    {"PLM", SettingEffect::None},
    {"DIS", SettingEffect::None},
    {"TAT", SettingEffect::None},
    {"DMV", SettingEffect::None},
    {"DMD", SettingEffect::None},
    {"TGS", SettingEffect::None},
    {"IHP", SettingEffect::None},
    {"MOD", SettingEffect::None},
    {"ITG", SettingEffect::None},
    {"ICM", SettingEffect::None},
    {"TGT", SettingEffect::None},
    {"ADT", SettingEffect::None},
    {"STP", SettingEffect::None},
    {"PWD", SettingEffect::None},
    {"GOU", SettingEffect::None},
    {"PRF", SettingEffect::None},
    {"GBN", SettingEffect::None},
    {"IGL", SettingEffect::None},
    {"LSA", SettingEffect::None},
    {"LSN", SettingEffect::None},
    {"CAA", SettingEffect::None},
    {"LIW", SettingEffect::None},
    {"LDW", SettingEffect::None},
    {"LIE", SettingEffect::None},
    {"LIM", SettingEffect::None},
    {"SFW", SettingEffect::FrequencyTable},
};

// The list a newer receiver reports: record i is "#TQ&BWL " + i + "; " + name + "*".
constexpr const char* kNewerReceiverBandwidths[] = {
    "3 MHz",  "2 MHz",  "1 MHz",   "500 kHz",   "300 kHz", "200 kHz",  "100 kHz",
    "50 kHz", "30 kHz", "20 kHz",  "10 kHz",    "5 kHz",   "3 kHz",    "2 kHz",
    "1 kHz",  "500 Hz", "300 Hz",  "200 Hz",    "100 Hz",  "50 Hz",    "30 Hz",
    "20 Hz",  "10 Hz",  "1 MHz-C", "120 kHz-C", "9 kHz-C", "200 Hz-C",
};

bool sameText(const char* a, QByteArrayView b) {
    return QByteArrayView(a) == b;
}

} // namespace

std::span<const ModelEntry> models() {
    return kModels;
}

const ModelEntry* findModel(QByteArrayView name) {
    for (const ModelEntry& model : kModels) {
        if (sameText(model.name, name))
            return &model;
    }
    return nullptr;
}

std::span<const QueryReply> queryReplies() {
    return kQueryReplies;
}

const char* fixedQueryReply(const ModelEntry& model, QByteArrayView code) {
    const char* common = nullptr;
    for (const QueryReply& entry : kQueryReplies) {
        if (!sameText(entry.code, code))
            continue;
        if (entry.model == nullptr)
            common = common ? common : entry.reply;
        else if (std::strcmp(entry.model, model.name) == 0)
            return entry.reply;
    }
    return common;
}

std::span<const SettingCode> settingCodes() {
    return kSettingCodes;
}

SettingEffect settingEffect(QByteArrayView code) {
    for (const SettingCode& entry : kSettingCodes) {
        if (sameText(entry.code, code))
            return entry.effect;
    }
    return SettingEffect::None;
}

std::span<const char* const> newerReceiverBandwidths() {
    return kNewerReceiverBandwidths;
}

bool isNewerReceiver(const ModelEntry& model) {
    return std::strcmp(model.name, "TQ60") == 0 || std::strcmp(model.name, "TQ70") == 0;
}

} // namespace rxsim
