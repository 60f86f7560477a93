// The result-set titles of a measure's Sub_Measure folder, which the archive tree is built from:
// any file names, the first byte choosing the layout (mast table or not, its position order,
// the worst-line mode, the ancillary). Every node resolves to a node of the tree, and a walk
// either way from any node ends within one step per node.

#include "archive/tree/node_resolution.h"
#include "archive/tree/tree_build.h"
#include "fuzz/fuzz_support.h"
#include "platform/tree_view.h"

#include <QApplication>
#include <QStringList>
#include <QTreeWidget>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_sub_measure_titles";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: Qt's own end takes the application down last.
    static auto* app = new QApplication(argc, argv);
    (void)app;
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    archive::ParAlbero par;
    par.mastTable = (data[0] & 1) != 0;
    par.prioritaMT = int16_t((data[0] >> 1) & 1);
    par.modoWorst = int16_t((data[0] >> 2) % 3);
    par.ancillare = int16_t(data[0] >> 4);
    // One title a line, as file names without their extension; entry 0 the main results.
    QStringList elenco = {(data[0] & 2) != 0 ? QStringLiteral("Difference")
                                             : QStringLiteral("Envelope")};
    const QByteArray testo = fuzz::Input(data + 1, size - 1);
    for (const QByteArray& titolo : testo.split('\n'))
        elenco << QString::fromLatin1(titolo);
    if (elenco.size() > 200)
        return 0;

    QTreeWidget widget;
    platform::TreeView& tv = platform::TreeView::Of(widget);
    archive::RiempiAlbero(tv, elenco, par);
    const int n = tv.Count();
    for (int i = 1; i <= n; ++i) {
        for (const bool avanti : {true, false}) {
            tv.SetSelected(i, true);
            const archive::RisoluzioneNodo r = archive::RisolviNodo(tv, avanti, par.prioritaMT, 1);
            if (!tv.Exists(r.indice))
                abort();
            int k = i;
            int passi = 0;
            for (int j = archive::NodoAdiacente(tv, k, avanti); j != k;
                 j = archive::NodoAdiacente(tv, k, avanti)) {
                if (!tv.Exists(j) || ++passi > n + 1)
                    abort();
                k = j;
            }
        }
    }
    return 0;
}
