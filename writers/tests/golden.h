#pragma once

// Expected documents built line by line from the file layout, independently of the writer:
// objects 1 and 2 as every test document has them (UTC, default title), the caller's objects
// from 5 on, then objects 4 and 3, and a cross-reference table whose offsets are found in the
// expected text itself.

#include "pdf_files.h"

#include <cstdlib>
#include <ctime>

namespace writers::testing {

/// The creation date carries the zone, so the golden documents are written in UTC.
inline const bool GoldenInUtc = [] {
    setenv("TZ", "UTC", 1);
    tzset();
    return true;
}();

inline QByteArray Obj(int number, const QByteArray& lines) {
    return QByteArray::number(number) + " 0 obj\r\n" + lines + "endobj\r\n";
}

inline QByteArray GoldenHeader() {
    return Lines({"%PDF-1.3"}) +
           Obj(1, Lines({"<<\r/Title (\\(senza titolo\\))\r/Author (Spectrane)\r/Creator  "
                         "(Spectrane clsPDFCreator)\r/Producer (clsPDFCreator)\r"
                         "/CreationDate (D:00000000000000Z)\r>>"})) +
           Obj(2, Lines({"<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r"
                         "/PageMode /UseNone\r/Lang (it) \r/ViewerPreferences << /HideToolbar "
                         "false /DisplayDocTitle true /HideWindowUI false >>\r>>"}));
}

/// A stream object and its length object.
inline QByteArray StreamObjects(int number, const QByteArray& dictionaryStart,
                                const QByteArray& content) {
    return Obj(number, Lines({dictionaryStart + "/Length " + QByteArray::number(number + 1) +
                              " 0 R >>\rstream"}) +
                           content + Lines({"endstream"})) +
           Obj(number + 1, Lines({QByteArray::number(content.size())}));
}

/// Page object p, its content stream p + 1 and the length object p + 2.
inline QByteArray PageObjects(int page, const QByteArray& content) {
    return Obj(page, Lines({"<<\r/Type /Page\r/Parent 3 0 R\r/Contents " +
                            QByteArray::number(page + 1) + " 0 R\r>>"})) +
           StreamObjects(page + 1, "<< ", content);
}

struct PageTree {
    int count = 0;
    QByteArray kids{};             ///< "5 0 R 8 0 R " ...
    QByteArray size = "595.2 842"; ///< media box width and height
    QByteArray crop = "0 0 595.2 842";
    QByteArray rotate{}; ///< "/Rotate 90" or nothing
};

inline QByteArray Golden(const QByteArray& objects, const QByteArray& resources,
                         const PageTree& tree) {
    QByteArray pdf =
        GoldenHeader() + objects + Obj(4, Lines({"<<\r" + resources + ">>"})) +
        Obj(3, Lines({"<<\r/Type /Pages\r/Count " + QByteArray::number(tree.count) +
                      "\r/MediaBox [0 0 " + tree.size + "]\r/CropBox [" + tree.crop + "]\r" +
                      tree.rotate + "\r/Kids [" + tree.kids + " ]\r/Resources 4 0 R\r>>"}));
    int highest = 4;
    while (pdf.contains("\r\n" + QByteArray::number(highest + 1) + " 0 obj\r\n"))
        ++highest;
    const qsizetype xref = pdf.size();
    pdf += Lines({"xref", "0 " + QByteArray::number(highest + 1), "0000000000 65535 f"});
    for (int number = 1; number <= highest; ++number) {
        const qsizetype at = pdf.indexOf("\r\n" + QByteArray::number(number) + " 0 obj\r\n") + 2;
        pdf += Lines({QByteArray::number(at).rightJustified(10, '0') + " 00000 n"});
    }
    pdf += Lines(
        {"trailer\r<<\r/Size " + QByteArray::number(highest + 1) + "\r/Info 1 0 R\r/Root 2 0 R\r>>",
         "startxref\r" + QByteArray::number(xref), "%%EOF\r"});
    return pdf;
}

inline const QByteArray PlainResources = "/ProcSet [/PDF /Text ]\r";

} // namespace writers::testing
