/*
 * Builds the list of bandwidth names for the connected receiver and tab, and converts between a
 * place in that list and the receiver's filter code. Base models use a fixed table of names and
 * codes; the TQ models use the list the receiver or a recording reports, which
 * DecodificaListaRBWTQ parses. ListaRBWRx holds the list shown and the base conversions read it,
 * so it must be compiled for the tab before a conversion. The TQ conversions also depend on the
 * combo's text, the coupling box and the last automatic CISPR choice.
 */
#include "link/rbw_lists.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/exchange.h"
#include "link/main_window_controls.h"
#include "link/rbw_names.h"
#include "link/recording_file.h"
#include "link/ring_buffer.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"

#include <algorithm>
#include <array>

namespace rxlink {

namespace {

struct CodiceRBWRec {
    const char* nome;
    int16_t codice;
};

/// The base family's filters by name. "9 kHz CISPR" is listed with its receiver-input code;
/// on the extension input it is 12.
constexpr std::array<CodiceRBWRec, 15> TabCodiciRBWBase = {{
    {"AUTO CISPR", 0},
    {"300 kHz", 1},
    {"100 kHz", 2},
    {"30 kHz", 3},
    {"10 kHz", 4},
    {"3 kHz", 5},
    {"9 kHz CISPR", 6},
    {"200 Hz CISPR", 7},
    {"1 kHz", 8},
    {"1 MHz", 9},
    {"120 kHz CISPR", 10},
    {"10 kHz Mil", 11},
    {"1 kHz Mil", 22},
    {"100 Hz Mil", 23},
    {"10 Hz Mil", 24},
}};
constexpr int16_t Codice9kHzCisprEstensione = 12;

/// The name every base list holds, and its code: the plain entries 300 kHz .. 3 kHz (codes 1-5)
/// stand in code order around it.
const QString NomeAncoraPiana = QStringLiteral("30 kHz");
constexpr int16_t CodiceAncoraPiana = 3;

const QString ChiaveBWL = QStringLiteral("TQ&BWL");
const QString RecordBWL = QStringLiteral("#TQ&BWL");
const QString FineBWL = QStringLiteral("#TQ&BWL END");

bool isTQModel() {
    const auto& id = core::g::IdentitaRxRec;
    return id.ModelloTQ60 != core::False || id.ModelloTQ70 != core::False;
}

bool isConvertibleTab(int16_t tabModo) {
    return tabModo == TabModoAnalyzer || tabModo == TabModoManual;
}

/// Only the extension-input lists offer "120 kHz CISPR": it tells which code "9 kHz CISPR"
/// carries in the list shown.
bool extensionInputList() {
    return ListaRBWRx.contains(QStringLiteral("120 kHz CISPR"));
}

// The lower bound is applied last, so an empty list gives 0 and not -1. In a list of seven
// entries, 10 becomes 6.
int16_t limitaIndice(int indice) {
    const int ultimo = static_cast<int>(ListaRBWRx.size()) - 1;
    return static_cast<int16_t>(std::max(0, std::min(indice, ultimo)));
}

/// The main window's bandwidth combo text and coupling check box, which the newer receivers'
/// Analyzer conversions follow.
struct BandwidthControls {
    QString testo;
    bool accoppiato = false;
};

BandwidthControls readBandwidthControls() {
    BandwidthControls c;
    if (core::mainwin::Window() == nullptr)
        return c;
    if (XPCombo* combo = mw::CBXBWIF())
        c.testo = combo->currentText();
    if (XPCheck* check = mw::ChKCoupled())
        c.accoppiato = check->checkState() == Qt::Checked;
    return c;
}

int16_t tqCodeOfName(const QString& nome) {
    const qsizetype i = ListaRBWTQ.Nomi.indexOf(nome);
    return i >= 0 ? ListaRBWTQ.Codici[i] : 0;
}

// In the Analyzer with coupling on, indice is taken as a receiver code and passed through if
// known; with coupling off it is ignored and the combo's text decides. Manual goes by the text as
// well.
int16_t codiceTQ(int16_t indice, int16_t tabModo) {
    const BandwidthControls c = readBandwidthControls();
    if (tabModo == TabModoAnalyzer) {
        if (c.accoppiato)
            return ListaRBWTQ.Codici.contains(indice) ? indice : 0;
        return tqCodeOfName(c.testo);
    }
    if (c.testo != NomeAutoCispr)
        return tqCodeOfName(c.testo);
    // The last frequency is passed by reference and updated inside. The code is kept because
    // DetIDAutoCispr later looks up the filter from it.
    UltimoCodiceAutoCispr = DetCodiceAutoCispr(core::g::ParComuniRec.FreqMa, UltimaFreqAutoCispr);
    return UltimoCodiceAutoCispr;
}

// Follows the same split as codiceTQ: the code is searched for only in the coupled Analyzer,
// otherwise the position comes from the text shown.
int16_t indiceTQ(int16_t codice, int16_t tabModo) {
    const BandwidthControls c = readBandwidthControls();
    if (tabModo == TabModoAnalyzer) {
        const qsizetype i =
            c.accoppiato ? ListaRBWTQ.Codici.indexOf(codice) : ListaRBWTQ.Nomi.indexOf(c.testo);
        return static_cast<int16_t>(std::max<qsizetype>(i, 0));
    }
    if (c.testo == NomeAutoCispr)
        return DetIDAutoCispr();
    // The Manual list has "AUTO CISPR" in front of the receiver's entries.
    const qsizetype i = ListaRBWTQ.Nomi.indexOf(c.testo);
    return static_cast<int16_t>(i >= 0 ? i + 1 : 0);
}

// This is the order of codes 1 to 5, which DetIDListaRBW counts on when it places a code relative
// to "30 kHz".
void appendFlatFilters(QStringList& lista) {
    lista << QStringLiteral("300 kHz") << QStringLiteral("100 kHz") << QStringLiteral("30 kHz")
          << QStringLiteral("10 kHz") << QStringLiteral("3 kHz");
}

QStringList listStart(int16_t tabModo) {
    QStringList lista;
    if (tabModo == TabModoManual)
        lista << NomeAutoCispr;
    return lista;
}

/// The replay file's text, empty when it cannot be read.
QString replayText() {
    const auto file =
        ApriFileRegistrazione(CartellaRegistrazione(), ModoFileRegistrazione::Lettura);
    if (!file)
        return QString();
    return ByteInStringa(file->readAll());
}

void readListFromReplay(QWidget* form) {
    const QString testo = replayText();
    const qsizetype inizio = testo.indexOf(RecordBWL);
    if (inizio < 0) {
        const QString predefinita = ListaRBWTQPredefinita();
        platform::dialogs().MsgBox(
            QStringLiteral("Nel file simulato non è presente la lista di RBW; verranno "
                           "utilizzate le seguenti:") +
                QStringLiteral("\r\r") + predefinita,
            platform::MsgButtons::OK, platform::MsgIcon::None, core::g::TitoloProgramma, form);
        DecodificaListaRBWTQ(predefinita);
        return;
    }
    const qsizetype fine = testo.indexOf(FineBWL, inizio);
    DecodificaListaRBWTQ(fine < 0 ? testo.mid(inizio) : testo.mid(inizio, fine - inizio));
}

/// Mid of a text between two 0-based positions, empty when the end lies before the start (a
/// malformed record gives an empty field, never the rest of the text).
QString segment(const QString& testo, qsizetype da, qsizetype finoEscluso) {
    return finoEscluso > da ? testo.mid(da, finoEscluso - da) : QString();
}

} // namespace

// The match is exact. On the extension input 6 is replaced, so "9 kHz CISPR" gives 12 there; a
// name outside the table gives -1, which cannot be mistaken for the code 0 of "AUTO CISPR".
int16_t CodiceRBWBase(const QString& nome, bool ingressoEstensione) {
    for (const CodiceRBWRec& voce : TabCodiciRBWBase) {
        if (nome == QLatin1String(voce.nome)) {
            if (ingressoEstensione && voce.codice == 6)
                return Codice9kHzCisprEstensione;
            return voce.codice;
        }
    }
    return -1;
}

QString NomeRBWBase(int16_t codice) {
    for (const CodiceRBWRec& voce : TabCodiciRBWBase)
        if (voce.codice == codice)
            return QString::fromLatin1(voce.nome);
    return {};
}

void CompilaListaRBWLink1(int16_t tabModo) {
    if (isTQModel()) {
        CompilaListaRBWTQ(tabModo);
        return;
    }
    if (!isConvertibleTab(tabModo))
        return;
    const auto& id = core::g::IdentitaRxRec;
    QStringList lista = listStart(tabModo);
    appendFlatFilters(lista);
    // The LT52 list is finished here, so the Mil filters below are not offered on it. With no
    // variant flag set, the Manual list holds seven entries and "9 kHz CISPR" is the last.
    if (id.ModelloLT52 != core::False) {
        const bool varianti = id.LT52Var01 != core::False || id.LT52Var02 != core::False ||
                              id.LT52Var03 != core::False;
        if (varianti)
            lista << QStringLiteral("1 kHz");
        lista << QStringLiteral("9 kHz CISPR");
        if (varianti)
            lista << QStringLiteral("200 Hz CISPR");
        ListaRBWRx = lista;
        return;
    }
    if (id.VarianteF != core::False || id.FrontEnd == 1)
        lista << QStringLiteral("1 kHz");
    lista << QStringLiteral("9 kHz CISPR") << QStringLiteral("200 Hz CISPR");
    if (DisponibileMIL != core::False) {
        lista << QStringLiteral("10 kHz Mil") << QStringLiteral("1 kHz Mil");
        // The ZF27F and the F receivers with a ZF27/QA9 front end measure the narrowest Mil
        // filters too slowly for the fast sweep unless the operator asks for them.
        const bool ristretta =
            !core::SwitchPresente(QStringLiteral("/NOCMILFRFAST")) &&
            (id.FrontEnd == 3 || (id.FrontEnd == 2 && id.VarianteF != core::False));
        if (!ristretta)
            lista << QStringLiteral("100 Hz Mil") << QStringLiteral("10 Hz Mil");
    }
    ListaRBWRx = lista;
}

void CompilaListaRBWLink2(int16_t tabModo) {
    if (isTQModel()) {
        CompilaListaRBWTQ(tabModo);
        return;
    }
    if (!isConvertibleTab(tabModo))
        return;
    const auto& id = core::g::IdentitaRxRec;
    QStringList lista = listStart(tabModo);
    const bool lt52 = id.ModelloLT52 != core::False;
    // An entry put in front moves the plain filters down by one, so DetIDListaRBW has to find "30
    // kHz" by name and not at a fixed position.
    if (!lt52 || id.LT52Var03 != core::False)
        lista << QStringLiteral("1 MHz");
    appendFlatFilters(lista);
    // extensionInputList recognises the list by this name; without it "9 kHz CISPR" would convert
    // to 6 in place of 12.
    lista << QStringLiteral("120 kHz CISPR");
    if (!lt52)
        lista << QStringLiteral("9 kHz CISPR");
    ListaRBWRx = lista;
}

void CompilaListaRBWTQ(int16_t tabModo) {
    const auto& id = core::g::IdentitaRxRec;
    if (id.ModelloTQ60 != core::False) {
        // The TQ60 starts from the reported list each time, so filters dropped for input 2 come
        // back on input 1. A TQ70 uses ListaRBWTQ as it stands.
        if (id.Ingresso == 1) {
            ListaRBWTQ = ListaRBWTQRiportata;
        } else if (id.Ingresso == 2) {
            // The radiated input of the TQ60 has no filter narrower than 1 kHz.
            ListaRBWTQRec larghi;
            for (qsizetype i = 0; i < ListaRBWTQRiportata.Nomi.size(); ++i) {
                // The value is in kHz: "200 Hz" gives 0.2 and is dropped, "1 kHz" gives 1 and
                // stays.
                if (ConvertiTestoRBW(ListaRBWTQRiportata.Nomi[i]) >= 1.0f) {
                    larghi.Nomi.append(ListaRBWTQRiportata.Nomi[i]);
                    larghi.Codici.append(ListaRBWTQRiportata.Codici[i]);
                }
            }
            // If nothing passes, the list in use stays rather than becoming empty.
            if (!larghi.Nomi.isEmpty())
                ListaRBWTQ = larghi;
        }
    }
    if (tabModo == TabModoAnalyzer)
        ListaRBWRx = ListaRBWTQ.Nomi;
    else if (tabModo == TabModoManual)
        ListaRBWRx = QStringList{NomeAutoCispr} + ListaRBWTQ.Nomi;
}

void CompilaListaRBWAM() {
    const auto& id = core::g::IdentitaRxRec;
    QStringList lista{QStringLiteral("30 kHz"), QStringLiteral("10 kHz"), QStringLiteral("3 kHz")};
    // With the extension present just the three plain filters remain; their codes are the same on
    // both inputs, so the missing "120 kHz CISPR" does not affect the conversion.
    if (core::g::EstensioneRxRec.EstensionePresente == 0) {
        if (id.VarianteF != core::False && id.TipoOEM == 0)
            lista << QStringLiteral("1 kHz");
        lista << QStringLiteral("9 kHz CISPR");
        if (DisponibileMIL != core::False)
            lista << QStringLiteral("10 kHz Mil");
    }
    ListaRBWRx = lista;
}

int16_t DetCodiceRBW(int16_t indice, int16_t tabModo) {
    if (!isConvertibleTab(tabModo))
        return 0;
    // This comes ahead of the range check because on a TQ the argument may be a receiver code,
    // which can lie outside the list.
    if (isTQModel())
        return codiceTQ(indice, tabModo);
    if (indice < 0 || indice >= ListaRBWRx.size())
        return 0;
    // Every base list, the short AM lists included, converts by the name shown, so a list and
    // its codes cannot disagree whatever the demodulator setting.
    const int16_t codice = CodiceRBWBase(ListaRBWRx[indice], extensionInputList());
    // A name outside the table becomes 0, the code of "AUTO CISPR".
    return std::max<int16_t>(codice, 0);
}

int16_t DetIDListaRBW(int16_t codice, int16_t tabModo) {
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
        return 0;
    if (!isConvertibleTab(tabModo))
        return 0;
    if (isTQModel())
        return limitaIndice(indiceTQ(codice, tabModo));
    const bool estensione = extensionInputList();
    for (qsizetype i = 0; i < ListaRBWRx.size(); ++i) {
        if (CodiceRBWBase(ListaRBWRx[i], estensione) == codice)
            return static_cast<int16_t>(i);
    }
    // A code the list does not offer lands where the plain entries' numbering puts it (an
    // LT52 /00 in Manual shows code 10 as its last entry, "9 kHz CISPR").
    const qsizetype ancora = ListaRBWRx.indexOf(NomeAncoraPiana);
    if (ancora < 0)
        return 0;
    // On that LT52 "30 kHz" stands at 3, so code 10 gives 3 + 10 - 3 = 10, which is held to the
    // last position, 6.
    return limitaIndice(static_cast<int>(ancora) + codice - CodiceAncoraPiana);
}

void LeggiListaRBWTQ(QWidget* form) {
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT"))) {
        readListFromReplay(form);
        return;
    }
    InterrogazioneRx query;
    query.comando = QStringLiteral("#?BWL*");
    query.etichetta = QStringLiteral("Read RBW TQ");
    if (const std::optional<QString> risposta = InterrogaRx(form, query))
        DecodificaListaRBWTQ(*risposta);
}

void DecodificaListaRBWTQ(const QString& risposta) {
    const qsizetype primo = risposta.indexOf(ChiaveBWL);
    if (primo < 0)
        return;
    const QString testo = risposta.mid(primo);
    ListaRBWTQRec nuova;
    qsizetype s = 0;
    qsizetype kPrecedente = -2;
    for (;;) {
        // For "TQ&BWL 3; 10 kHz*" the key is at 0, the semicolon at 8 and the star at 16: the code
        // is read from 7, the name from 10, and the next search starts at 17. A record without a
        // star leaves s unchanged, so the key is found at the same place again and the loop ends.
        const qsizetype k = testo.indexOf(ChiaveBWL, s);
        if (k == kPrecedente)
            break;
        kPrecedente = k;
        const qsizetype p = testo.indexOf(QLatin1Char(';'), s);
        if (k < 0 || p <= k)
            break;
        // "#TQ&BWL " + code + "; " + name + "*": a blank after the key and after the ";".
        const QString testoIndice = segment(testo, k + ChiaveBWL.size() + 1, p);
        const qsizetype a = testo.indexOf(QLatin1Char('*'), s);
        if (a >= 0 && a > p) {
            const QString nome = segment(testo, p + 2, a);
            // A name of "---" is skipped together with its code, keeping both lists the same
            // length.
            if (nome != QLatin1String("---")) {
                nuova.Codici.append(core::CIntOr(core::Val(testoIndice), 0));
                nuova.Nomi.append(nome);
            }
            s = a + 1;
        }
        // Pending events run here. Collecting in nuova means that a handler reading the shared
        // lists still sees the earlier, complete ones.
        platform::DoEvents();
    }
    if (nuova.Nomi.isEmpty())
        return;
    // The reported copy stays whole, while ListaRBWTQ may be narrowed for the TQ60's input.
    ListaRBWTQRiportata = nuova;
    ListaRBWTQ = nuova;
}

QString ListaRBWTQPredefinita() {
    // The wide-to-narrow filters of the table, then its four CISPR filters.
    const auto& nomi = TabNomiRBW();
    QStringList ordine;
    for (int i = 17; i < NumNomiRBW; ++i)
        ordine << nomi[i];
    for (int i = 0; i <= 3; ++i)
        ordine << nomi[i];
    // The text copies the receiver's record form, with the position in ordine as the code, so
    // DecodificaListaRBWTQ can read it.
    QString testo;
    for (qsizetype i = 0; i < ordine.size(); ++i)
        testo += QStringLiteral("#TQ&BWL ") + core::StrInt(i) + QStringLiteral("; ") + ordine[i] +
                 QLatin1Char('*');
    return testo;
}

// The result is in kHz, unlike CalcolaStepDaTestoRBW, which works in MHz: "1 MHz" gives 1000 and
// "200 Hz-C" gives 0.2.
float ConvertiTestoRBW(const QString& nome) {
    const double numero = core::Val(nome);
    if (nome.contains(QLatin1String("MHz")))
        return core::CSng(numero * 1000.0);
    if (nome.contains(QLatin1String("kHz")))
        return core::CSng(numero);
    return core::CSng(numero / 1000.0);
}

int16_t DetCodiceAutoCispr(double freqMHz, double& ultimaFreq) {
    const int16_t c1MHz = tqCodeOfName(QStringLiteral("1 MHz-C"));
    const int16_t c120kHz = tqCodeOfName(QStringLiteral("120 kHz-C"));
    const int16_t c9kHz = tqCodeOfName(QStringLiteral("9 kHz-C"));
    const int16_t c200Hz = tqCodeOfName(QStringLiteral("200 Hz-C"));
    const bool condotto = core::g::IdentitaRxRec.Ingresso == 1;
    const double f = freqMHz;
    // At the three band edges the filter of the band the frequency comes from stays chosen.
    auto daSopra = [&](double bordo) { return ultimaFreq == -1 || ultimaFreq >= bordo; };
    int16_t codice = 0;
    // These returns skip the update of ultimaFreq, so repeated calls at an edge keep the same
    // side. At 30 MHz coming from 50 the choice is the 120 kHz filter, coming from 20 the 9 kHz
    // one; -1 counts as coming from above.
    if (f == 0.15)
        return daSopra(0.15) ? c9kHz : c200Hz;
    if (f == 30.0)
        return daSopra(30.0) ? c120kHz : c9kHz;
    if (f == 1000.0)
        return daSopra(1000.0) ? c1MHz : c120kHz;
    // Between 28 and 30.1 MHz, apart from 30 itself, the input decides: at 29 MHz input 1 gets the
    // 9 kHz filter, another input the 120 kHz one.
    if (f < 0.15)
        codice = c200Hz;
    else if (f < 28.0)
        codice = c9kHz;
    else if (f <= 30.1)
        codice = condotto ? c9kHz : c120kHz;
    else if (f < 1000.0)
        codice = c120kHz;
    else
        codice = c1MHz;
    ultimaFreq = f;
    return codice;
}

int16_t DetIDAutoCispr() {
    if (ListaRBWTQ.Nomi.isEmpty())
        return 0;
    // Goes from the last code to its name, then from the name to its position in the list shown.
    // An unknown code falls back to the first filter, and a name not shown gives 0.
    const qsizetype i = std::max<qsizetype>(ListaRBWTQ.Codici.indexOf(UltimoCodiceAutoCispr), 0);
    const qsizetype j = ListaRBWRx.indexOf(ListaRBWTQ.Nomi[i]);
    return static_cast<int16_t>(std::max<qsizetype>(j, 0));
}

} // namespace rxlink
