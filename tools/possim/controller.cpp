/*
 * Answers the text commands of several positioner controllers by driving two simulated axes, a
 * table and a mast. The entry point picks one of three command dialects by model, and each
 * translates its units and angle origin to the axes' degrees from 0 and centimetres. Outside the
 * 2090 dialect, moves act on the axis selected by an earlier command. An empty result means there
 * is no answer to send, and the refused text is filled in when a command was rejected.
 */
#include "tools/possim/controller.h"

#include <cmath>

namespace possim {

namespace {

constexpr int TableStart = 0;
constexpr int MastStart = 100;
constexpr double TableSpeed = 30; ///< degrees a second
constexpr double MastSpeed = 50;  ///< cm a second

QByteArray number(long value) {
    return QByteArray::number(qlonglong(value));
}

/// The words of a command, blanks collapsed.
QList<QByteArray> words(const QByteArray& command) {
    QList<QByteArray> out;
    for (const QByteArray& w : command.simplified().split(' '))
        if (!w.isEmpty())
            out << w;
    return out;
}

// Fractions are accepted and rounded, so 12.6 gives 13. The bound of a million keeps the later
// conversion to int and the added offsets within range.
std::optional<long> wholeNumber(const QByteArray& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 1e6)
        return std::nullopt;
    return std::lround(value);
}

// Writes through the pointer without a check, so callers of the command handlers must pass a valid
// one. The empty result alone does not tell a refusal from a command that has no answer.
std::optional<QByteArray> refuse(QByteArray* refused, const QByteArray& why) {
    *refused = why;
    return std::nullopt;
}

} // namespace

// Names and short names must be in upper case, because findModel turns the wanted name to upper
// case before comparing.
const QList<ModelEntry>& models() {
    static const QList<ModelEntry> list = {
        {Model::Emco2090, "EMCO 2090", "2090"},  {Model::MaturoMCU, "MATURO MCU", "MCU"},
        {Model::MaturoSCU, "MATURO SCU", "SCU"}, {Model::MaturoNCD, "MATURO NCD", "NCD"},
        {Model::MaturoFCU, "MATURO FCU", "FCU"}, {Model::CO2000, "CO2000", "CO2000"},
        {Model::CO3000, "CO3000", "CO3000"},     {Model::FC06, "FC06_1", "FC06_1"},
    };
    return list;
}

std::optional<Model> findModel(const QByteArray& name) {
    const QByteArray wanted = name.trimmed().toUpper();
    for (const ModelEntry& entry : models())
        if (wanted == entry.name || wanted == entry.short_)
            return entry.model;
    return std::nullopt;
}

const char* modelName(Model model) {
    for (const ModelEntry& entry : models())
        if (entry.model == model)
            return entry.name;
    return "";
}

bool perAxisDevices(Model model) {
    return model == Model::Emco2090;
}

bool onTcp(Model model) {
    return model == Model::MaturoFCU;
}

Controller::Controller(Model model)
    : model_(model), table_(TableStart, 0, 359, TableSpeed), mast_(MastStart, 100, 400, MastSpeed) {
}

// The device matters only to the 2090, which has one per axis and falls back to the table when
// none is given. The other dialects ignore it and use the selected axis.
std::optional<QByteArray> Controller::handle(const QByteArray& command, std::optional<Unit> device,
                                             QByteArray* refused) {
    switch (model_) {
    case Model::Emco2090:
        return handle2090(command, device.value_or(Unit::Table), refused);
    case Model::FC06:
        return handleFC06(command, refused);
    default:
        return handleMaturoCO(command, refused);
    }
}

std::optional<QByteArray> Controller::handle2090(const QByteArray& command, Unit unit,
                                                 QByteArray* refused) {
    Axis& a = axis(unit);
    if (command == "ST") {
        a.stop();
        return std::nullopt;
    }
    if (command.startsWith("TG")) {
        // "TG <target>; SK;*OPC": set the target, seek it, flag completion.
        const QList<QByteArray> parts = command.split(';');
        // For "TG 90; SK;*OPC" the parts are "TG 90", " SK" and "*OPC", and the target is read
        // from " 90". SK is required, while anything behind it is not looked at.
        const std::optional<long> target = wholeNumber(parts[0].mid(2));
        if (!target || parts.size() < 2 || parts[1].trimmed() != "SK")
            return refuse(refused, "bad target");
        a.moveTo(int(*target));
        return std::nullopt;
    }
    if (command == "CP?")
        return number(a.position());
    if (command == "*OPC?")
        return number(a.moving() ? 0 : 1);
    if (command == "LL?")
        return number(a.lower());
    if (command == "UL?")
        return number(a.upper());
    // Polarization belongs to the mast, so the table device refuses these commands. It is stored
    // as 0 for vertical and 1 for horizontal, and this dialect reports it unchanged.
    if (unit == Unit::Mast) {
        if (command == "P?")
            return number(polarization);
        if (command == "PV" || command == "PH") {
            polarization = command == "PH" ? 1 : 0;
            return std::nullopt;
        }
    }
    return refuse(refused, "unknown command");
}

// Only the CO models answer a selection. A missing axis gives them an error and leaves the earlier
// selection in place; the other models switch silently and do not look at the missing flags.
std::optional<QByteArray> Controller::select(Unit unit) {
    const bool co = model_ == Model::CO2000 || model_ == Model::CO3000;
    const bool missing = unit == Unit::Table ? missingTable : missingMast;
    if (co && missing)
        return QByteArray("E - D");
    selected_ = unit;
    if (co)
        return QByteArray("OK");
    return std::nullopt;
}

std::optional<QByteArray> Controller::handleMaturoCO(const QByteArray& command,
                                                     QByteArray* refused) {
    const bool co = model_ == Model::CO2000 || model_ == Model::CO3000;
    const bool ncd = model_ == Model::MaturoNCD;
    const QList<QByteArray> w = words(command);
    // Three words select an axis, as in "LD 1 DV" for the table. Five words move it, as in "LD 90
    // DG NP GO".
    if (w.size() == 3 && w[0] == "LD" && w[2] == "DV") {
        if (model_ == Model::CO3000) {
            if (w[1] == "DT1")
                return select(Unit::Table);
            if (w[1] == "MA1")
                return select(Unit::Mast);
        } else {
            if (w[1] == "1")
                return select(Unit::Table);
            if (w[1] == "0")
                return select(Unit::Mast);
        }
        return refuse(refused, "unknown device");
    }
    Axis& a = axis(selected_);
    if (w.size() == 5 && w[0] == "LD" && w[3] == "NP" && w[4] == "GO") {
        const std::optional<long> target = wholeNumber(w[1]);
        // Any unit other than DG counts as the mast here; the check that follows lets only DG and
        // CM through.
        const Unit unit = w[2] == "DG" ? Unit::Table : Unit::Mast;
        if (!target || (w[2] != "DG" && w[2] != "CM"))
            return refuse(refused, "bad target");
        if (unit != selected_)
            return refuse(refused, "the other axis is selected");
        // The NCD's angles run from -180 to +179.
        a.moveTo(int(*target + (ncd && unit == Unit::Table ? 180 : 0)));
        return std::nullopt;
    }
    // Undoes the shift made when moving: an NCD target of -180 is stored as 0 and +179 as 359, and
    // positions and limits are reported 180 lower.
    const int offset = ncd && selected_ == Unit::Table ? -180 : 0;
    if (command == "CP")
        return number(a.position() + offset);
    if (command == "BU")
        return number(a.moving() ? 1 : 0);
    if (command == "ST") {
        a.stop();
        return std::nullopt;
    }
    // The CO models ask for the table's limits with CL and WL, and with LL and UL only while the
    // mast is selected.
    const bool lower = co && selected_ == Unit::Table ? command == "CL" : command == "LL";
    const bool upper = co && selected_ == Unit::Table ? command == "WL" : command == "UL";
    if (lower)
        return number(a.lower() + offset);
    if (upper)
        return number(a.upper() + offset);
    if (model_ == Model::MaturoFCU && command == "*IDN?")
        return QByteArray("POSSIM,MATURO FCU,0,1.0");
    // The SCU has no polarization commands, so they end as unknown. The others report the reverse
    // of the stored value, 1 for vertical.
    if (model_ != Model::MaturoSCU) {
        if (command == "P?")
            return number(polarization == 0 ? 1 : 0);
        if (command == "PV" || command == "PH") {
            polarization = command == "PH" ? 1 : 0;
            return std::nullopt;
        }
    }
    return refuse(refused, "unknown command");
}

// Positions and limits of both axes can be read whatever is selected. Moves must name the selected
// axis, and the busy query and abort act on it.
std::optional<QByteArray> Controller::handleFC06(const QByteArray& command, QByteArray* refused) {
    if (command == "INST:SEL TTAB")
        return select(Unit::Table);
    if (command == "INST:SEL ANT")
        return select(Unit::Mast);
    Axis& table = axis(Unit::Table);
    Axis& mast = axis(Unit::Mast);
    const QList<QByteArray> w = words(command);
    // "POS:ANGL -90" sets the table to 90. "POS 1505" is 150.5 cm, which rounds to a mast target
    // of 151.
    if (w.size() == 2 && (w[0] == "POS:ANGL" || w[0] == "POS")) {
        const std::optional<long> target = wholeNumber(w[1]);
        const Unit unit = w[0] == "POS" ? Unit::Mast : Unit::Table;
        if (!target)
            return refuse(refused, "bad target");
        if (unit != selected_)
            return refuse(refused, "the other axis is selected");
        // Angles from -180, heights in mm.
        if (unit == Unit::Table)
            table.moveTo(int(*target + 180));
        else
            mast.moveTo(int(std::lround(double(*target) / 10.0)));
        return std::nullopt;
    }
    if (command == "POS:ANGL?")
        return number(table.position() - 180);
    if (command == "POS?")
        return number(mast.position() * 10L);
    // Here polarization is an angle: 90 stands for vertical, stored as 0, and 0 for horizontal,
    // stored as 1.
    if (command == "POL?")
        return number(polarization == 0 ? 90 : 0);
    if (command == "POL 90" || command == "POL 0") {
        polarization = command == "POL 0" ? 1 : 0;
        return std::nullopt;
    }
    if (command == "*BUSY?")
        return number(axis(selected_).moving() ? 1 : 0);
    if (command == "ABOR") {
        axis(selected_).stop();
        return std::nullopt;
    }
    if (command == "POS:ANGL:LIM:LOW?")
        return number(table.lower() - 180);
    if (command == "POS:ANGL:LIM:HIGH?")
        return number(table.upper() - 180);
    // Both limit pairs read the same mast limits, turned from centimetres into millimetres: a
    // lower limit of 100 is reported as 1000.
    if (command == "POS:LIM1:LOW?" || command == "POS:LIM2:LOW?")
        return number(mast.lower() * 10L);
    if (command == "POS:LIM1:HIGH?" || command == "POS:LIM2:HIGH?")
        return number(mast.upper() * 10L);
    return refuse(refused, "unknown command");
}

} // namespace possim
