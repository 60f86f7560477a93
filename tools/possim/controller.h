#pragma once

#include "tools/possim/axis.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace possim {

enum class Model { Emco2090, MaturoMCU, MaturoSCU, MaturoNCD, MaturoFCU, CO2000, CO3000, FC06 };
enum class Unit { Table, Mast };

struct ModelEntry {
    Model model;
    const char* name;   ///< as the program lists it
    const char* short_; ///< the short name the command line takes too
};
const QList<ModelEntry>& models();
/// The model of a full or short name ("MATURO FCU", "FCU"), case ignored.
std::optional<Model> findModel(const QByteArray& name);
const char* modelName(Model model);

/// The 2090 has one controller per axis, each at its own GPIB address; the FCU is on TCP; the
/// others are one GPIB controller for both axes.
bool perAxisDevices(Model model);
bool onTcp(Model model);

/// One positioner controller (or, for the 2090, the pair): the axes, the antenna's
/// polarisation, the selected axis, and the command set of its model.
class Controller {
public:
    explicit Controller(Model model);

    Model model() const { return model_; }
    Axis& axis(Unit unit) { return unit == Unit::Table ? table_ : mast_; }
    Unit selected() const { return selected_; }
    /// 0 vertical, 1 horizontal.
    int polarization = 0;
    /// The CO controllers answer a select of a missing axis with "E - D".
    bool missingTable = false;
    bool missingMast = false;

    /// One command, its terminator taken off. `device` is the axis whose address it came to
    /// (only the 2090 tells its axes so; the others select them). The reply's text without
    /// terminator, or nothing; a command the model does not know (or refuses in its state) gives
    /// nothing and sets `refused`.
    std::optional<QByteArray> handle(const QByteArray& command, std::optional<Unit> device,
                                     QByteArray* refused);

private:
    std::optional<QByteArray> handle2090(const QByteArray& command, Unit unit, QByteArray* refused);
    std::optional<QByteArray> handleMaturoCO(const QByteArray& command, QByteArray* refused);
    std::optional<QByteArray> handleFC06(const QByteArray& command, QByteArray* refused);
    std::optional<QByteArray> select(Unit unit);

    Model model_;
    Axis table_;
    Axis mast_;
    Unit selected_ = Unit::Table;
};

} // namespace possim
