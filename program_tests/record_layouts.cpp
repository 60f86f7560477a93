#include "program_tests/record_layouts.h"

#include <array>
#include <cmath>

namespace program_tests {

std::array<int16_t, 6> Levels(const QByteArray& results, int k) {
    const RecordBytes record(results.mid(k * LevelRecordSize, LevelRecordSize));
    std::array<int16_t, 6> levels{};
    for (int d = 0; d < 6; ++d)
        levels[size_t(d)] = record.i16At(2 * d);
    return levels;
}

namespace {

constexpr int32_t SystemColour3DHighlight = int32_t(0x80000014);
constexpr int32_t SystemColourButtonFace = int32_t(0x8000000F);

void bothColours(RecordBytes& r, int offset, int32_t colour) {
    r.i32(offset, colour);
    r.i32(offset + 4, colour);
}

/// The six detector or limit colours, for the screen (from `first`) and again for pictures.
void sixColoursTwice(RecordBytes& r, int offset, int pictureOffset,
                     const std::array<int32_t, 6>& colours) {
    for (int i = 0; i < 6; ++i) {
        r.i32(offset + 4 * i, colours[i]);
        r.i32(pictureOffset + 4 * i, colours[i]);
    }
}

} // namespace

RecordBytes NewOptionsRecord() {
    using namespace epn;
    RecordBytes r(Size);
    // The default colour block and styles of a new options file.
    r.i32(ColoreInizioPulsanti, SystemColour3DHighlight);
    r.i32(ColoreFinePulsanti, SystemColourButtonFace);
    r.i16(StilePulsanti, 0);
    r.i32(ColoreInizioEtichette, Rgb(192, 192, 192));
    r.i32(ColoreFineEtichette, Rgb(255, 255, 255));
    r.i16(StileEtichette, 1);
    r.i16(OpzioneEtichette, 0);
    r.i32(ColoreSfondoMa, Rgb(192, 192, 192));
    r.i32(ColoreEtichetteMa, Rgb(0, 0, 0));
    r.i32(ColoreBarMeterMa, SystemColourButtonFace);
    bothColours(r, ColoreMaxHoldAn, Rgb(128, 0, 0));
    bothColours(r, ColoreSfondoGrafico, Rgb(212, 224, 235));
    bothColours(r, ColoreEtichetteGrafico, Rgb(0, 0, 170));
    r.i16(TipoGriglia, 0);
    bothColours(r, ColoreGriglia, Rgb(164, 164, 255));
    bothColours(r, ColoreSottoGriglia, Rgb(195, 192, 192));
    bothColours(r, ColoreGrigliaTratteggiata, Rgb(164, 164, 255));
    sixColoursTwice(r, ColoreDetRif, ColoreDetRif + 24,
                    {Rgb(244, 151, 23), Rgb(255, 0, 0), Rgb(0, 251, 0), Rgb(255, 0, 128),
                     Rgb(0, 0, 255), Rgb(53, 57, 106)});
    sixColoursTwice(r, ColoreDetConfronto, ColoreDetConfronto + 24,
                    {Rgb(142, 85, 6), Rgb(140, 0, 0), Rgb(0, 125, 0), Rgb(151, 0, 75),
                     Rgb(0, 0, 106), Rgb(28, 30, 55)});
    // Limit colours 0-5 and 10-15; 6-9 and 16-19 stay black.
    sixColoursTwice(r, ColoreLimit, ColoreLimit + 40,
                    {Rgb(255, 0, 0), Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(0, 255, 255),
                     Rgb(0, 0, 255), Rgb(255, 0, 255)});
    // A new file starts on the USB link.
    r.i16(LinkTypeRx, 1);
    // The repairs of the start-up checks: port 0 becomes 1, JPEG quality 0 is raised to 10, a
    // waterfall span of 0 becomes 400, empty waterfall names become "Untitled".
    r.i16(PortaCOM, 1);
    r.i32(QualitaJPG, 10);
    r.f32(SpanWF, 400);
    r.text(NomeMisuraWF, NomeLength, QStringLiteral("Untitled"));
    r.text(NomeWFAperto, NomeLength, QStringLiteral("Untitled"));
    // The main window's load names the missing working panel; the first mode entry, the
    // Sweeps Archive, saves the tab.
    r.text(NomePannello, NomeLength, QStringLiteral("Untitled.EAM"));
    r.i16(TabModoCorrente, 0);
    return r;
}

RecordBytes NewPanelRecord() {
    using namespace eam;
    constexpr int16_t True = -1;
    RecordBytes r(Size);
    r.i16(AvvisoSovrascrittura, True);
    r.i16(DetectorAn, 1);
    r.i16(UnitaMisura, 1);
    r.i16(UnitaTabella, 1);
    r.i16(PassoScroll, 0);
    r.i16(ControlloDimArchivio, True);
    r.f32(InsertionLossDefault, 2.0f);
    r.i16(MetodoZF27, 0);
    r.i16(LogDatiMa, 0);
    r.i16(BassoRumore, 0);
    r.i16(ParGenImp1, 25);
    r.i16(ParGenImp2, 100);
    r.i16(BandaGenImp, 0);
    r.i16(ParGenImp3, 25);
    // A file of the current layout.
    r.i16(MarcaConversione, -1);
    return r;
}

RecordBytes LimitLine(std::initializer_list<std::pair<double, double>> points) {
    RecordBytes r(vsl::Size);
    int i = 0;
    for (const auto& [mhz, dbuv] : points) {
        r.f32(vsl::Freq + 4 * i, float(mhz * 1e6));
        // dBµV is the common scale: its offset is 0.
        r.i16(vsl::Liv + 2 * i, int16_t(std::lround(dbuv * 100)));
        ++i;
    }
    r.i16(vsl::Lineare, 0);
    r.i16(vsl::Unita, 1);
    return r;
}

} // namespace program_tests
