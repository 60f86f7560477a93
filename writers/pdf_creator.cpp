/*
 * Writes a PDF file front to back and records where each object starts, so that the
 * cross-reference table can follow at the end. InitPDFFile writes objects 1 and 2 and reserves 3
 * and 4, each page adds three objects, and ClosePDFFile fills the reserved ones before the table.
 * Font, image and template entries gather in byte arrays until then. Page measures are converted
 * to points when they are set.
 */
#include "writers/pdf_creator.h"

#include "platform/win1252.h"
#include "writers/pdf_info.h"
#include "writers/pdf_text.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <array>
#include <charconv>

namespace writers {

namespace {

// These numbers also appear as literals in the written text (3 0 R in the catalog and the pages, 1
// 0 R and 2 0 R in the trailer), so both must change together.
constexpr int32_t InfoObject = 1;
constexpr int32_t CatalogObject = 2;
constexpr int32_t PagesObject = 3;
constexpr int32_t ResourcesObject = 4;

// The writer's own names in the information dictionary.
constexpr auto Author = "Spectrane";
constexpr auto Creator = "Spectrane clsPDFCreator";
constexpr auto Producer = "clsPDFCreator";

struct PaperDimensions {
    float width;
    float height;
};
constexpr std::array<PaperDimensions, 5> PaperSizes = {{
    {595.2f, 842},
    {842, 1190.5f},
    {612, 792},
    {612, 864},
    {842, 595.2f},
}};

QByteArray Escaped(const QString& text) {
    return platform::ToAnsi(EscapeText(text));
}

/// Ten digits with leading zeros.
QByteArray OffsetText(int64_t offset) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, offset).ptr;
    return QByteArray(digits, end - digits).rightJustified(10, '0');
}

} // namespace

clsPDFCreator::clsPDFCreator() : TitleText(QStringLiteral("(senza titolo)")) {}

// An unknown scale mode gives 0, not the unconverted value. In mode 2, 25.4 becomes 72 points.
float clsPDFCreator::UnitsToPoints(float value) const {
    switch (ScaleModeCode) {
    case 0:
        return value;
    case 1:
        return float(double(value) * 72);
    case 2:
        return float(double(value) * 72 / 25.4);
    case 3:
        return float(double(value) * 72 / 2.54);
    default:
        return 0;
    }
}

float clsPDFCreator::PointsToUnits(float value) const {
    switch (ScaleModeCode) {
    case 0:
        return value;
    case 1:
        return float(double(value) / 72);
    case 2:
        return float(double(value) / 72 * 25.4);
    case 3:
        return float(double(value) / 72 * 2.54);
    default:
        return 0;
    }
}

void clsPDFCreator::putMargin(float margin) {
    MarginPt = UnitsToPoints(margin);
}

void clsPDFCreator::putPaperWidth(float width) {
    // 255 lies outside PaperSizes and marks a size set by hand; the height keeps its former value.
    PaperSizeCode = 255;
    PaperWidthPt = UnitsToPoints(width);
}

void clsPDFCreator::putPaperHeight(float height) {
    PaperSizeCode = 255;
    PaperHeightPt = UnitsToPoints(height);
}

void clsPDFCreator::putPaperSize(int32_t code) {
    PaperSizeCode = code;
    if (code >= 0 && code < int32_t(PaperSizes.size())) {
        PaperWidthPt = PaperSizes[code].width;
        PaperHeightPt = PaperSizes[code].height;
    }
}

// Number 0 asks for the next free number. A given number may lie below LastObject, as when objects
// 3 and 4 are written last, and LastObject then stays. Numbers skipped over hold -1. The offset is
// taken before the object's first byte goes out, since the table must point at its number.
int32_t clsPDFCreator::WriteObjectStart(int32_t number) {
    if (number == 0)
        number = LastObject + 1;
    LastObject = std::max(LastObject, number);
    if (XrefEntries.size() < std::size_t(LastObject) + 1)
        XrefEntries.resize(std::size_t(LastObject) + 1, -1);
    XrefEntries[number] = Out.pos();
    Out << number << " 0 obj";
    Out.endLine();
    return number;
}

void clsPDFCreator::WriteObjectEnd() {
    Out << "endobj";
    Out.endLine();
}

bool clsPDFCreator::InitPDFFile(QString& fileName) {
    // A document begun before and never closed is dropped by the new one.
    if (fileName.isEmpty()) {
        fileName = GeneratedPdfFileName(QCoreApplication::applicationDirPath(),
                                        QDateTime::currentDateTime(),
                                        int(QRandomGenerator::global()->bounded(10)));
    }
    PdfFileName = fileName;
    LastError.clear();
    if (!Out.open(PdfFileName)) {
        LastError = Out.errorText();
        return false;
    }
    Out << "%PDF-1.3";
    Out.endLine();

    LastObject = 0;
    WriteObjectStart(InfoObject);
    Out << "<<\r/Title (" << Escaped(TitleText) << ")\r/Author (" << Escaped(Author)
        << ")\r/Creator  (" << Escaped(Creator) << ")\r/Producer (" << Escaped(Producer)
        << ")\r/CreationDate (" << CreationDateText(QDateTime::currentDateTime()) << ")\r>>";
    Out.endLine();
    WriteObjectEnd();

    WriteObjectStart(CatalogObject);
    Out << "<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r"
           "/Lang (it) \r/ViewerPreferences << /HideToolbar false /DisplayDocTitle true "
           "/HideWindowUI false >>\r>>";
    Out.endLine();
    WriteObjectEnd();

    // The page tree and the resources are written last, under these reserved numbers.
    LastObject = ResourcesObject;
    return true;
}

// Numbers are promised ahead: with no fonts, images or templates loaded, the first page is object
// 5, names stream 6 as its contents, and stream 6 names object 7 as its length. Starting another
// object before EndPage would take 7, and the length reference would point at it.
int16_t clsPDFCreator::BeginPage() {
    ++PageCount;
    const int32_t page = WriteObjectStart();
    Out << "<<\r/Type /Page\r/Parent 3 0 R\r/Contents " << page + 1 << " 0 R\r>>";
    Out.endLine();
    WriteObjectEnd();
    KidsText += QByteArray::number(page) + " 0 R ";

    WriteObjectStart();
    Out << "<< /Length " << page + 2 << " 0 R >>\rstream";
    Out.endLine();
    StreamStart = Out.pos();
    // Templates go first in the stream so that the page's own drawing lies over them. The members
    // then return to the initial text state that PDF gives each page.
    DrawTemplates();
    CharSpacing = 0;
    WordSpacing = 0;
    HorizontalScaling = 100;
    return PageCount;
}

void clsPDFCreator::EndStream() {
    // StreamStart turns from a position into a length here, before endstream is written: a stream
    // begun at 1500 and ending at 1740 gives 240.
    StreamStart = Out.pos() - StreamStart;
    Out << "endstream";
    Out.endLine();
    WriteObjectEnd();
    WriteObjectStart();
    Out << StreamStart;
    Out.endLine();
    WriteObjectEnd();
}

void clsPDFCreator::EndPage() {
    EndStream();
}

void clsPDFCreator::WriteResources() {
    WriteObjectStart(ResourcesObject);
    Out << "<<\r";
    if (!FontResources.isEmpty())
        Out << "/Font <<\r" << FontResources << ">>\r";
    Out << "/ProcSet [/PDF /Text";
    if (!ImageResources.isEmpty())
        Out << " /ImageB /ImageC /ImageI";
    Out << " ]\r";
    if (!ImageResources.isEmpty() || !TemplateResources.isEmpty())
        Out << "/XObject <<\r" << ImageResources << '\r' << TemplateResources << ">>\r";
    Out << ">>";
    Out.endLine();
    WriteObjectEnd();
}

// The boxes, rotation and resources stand in the root of the page tree, from which the pages
// inherit them, so one size applies to the whole document. With A4 and a margin of 36 points the
// crop box runs from 36 to 559.2 across and from 36 to 806 up.
void clsPDFCreator::WritePageTree() {
    WriteObjectStart(PagesObject);
    Out << "<<\r/Type /Pages\r/Count " << int32_t(PageCount) << "\r/MediaBox [0 0 "
        << Num{PaperWidthPt} << ' ' << Num{PaperHeightPt} << "]\r/CropBox [" << Num{MarginPt} << ' '
        << Num{MarginPt} << ' ' << Num{PaperWidthPt - MarginPt} << ' '
        << Num{PaperHeightPt - MarginPt} << "]\r";
    if (OrientationCode == 1)
        Out << "/Rotate 90";
    Out << "\r/Kids [" << KidsText << " ]\r/Resources " << ResourcesObject << " 0 R\r>>";
    Out.endLine();
    WriteObjectEnd();
}

void clsPDFCreator::WriteCrossReference() {
    // Taken before the keyword because startxref must give the offset of xref itself.
    const int64_t xrefPosition = Out.pos();
    Out << "xref";
    Out.endLine();
    Out << "0 " << LastObject + 1;
    Out.endLine();
    Out << "0000000000 65535 f";
    Out.endLine();
    for (int32_t number = 1; number <= LastObject; ++number) {
        // A number left unwritten by a wrong calling order is listed as free, so that the
        // table keeps its 20-byte entries and the rest of the document can still be read.
        if (XrefEntries[number] >= 0)
            Out << OffsetText(XrefEntries[number]) << " 00000 n";
        else
            Out << "0000000000 65535 f";
        Out.endLine();
    }
    Out << "trailer\r<<\r/Size " << LastObject + 1 << "\r/Info 1 0 R\r/Root 2 0 R\r>>";
    Out.endLine();
    Out << "startxref\r" << xrefPosition;
    Out.endLine();
    Out << "%%EOF\r";
    Out.endLine();
}

bool clsPDFCreator::ClosePDFFile() {
    // The table comes last because the two objects before it still add offsets. Write errors are
    // not tested on the way; the result of close reports them.
    WriteResources();
    WritePageTree();
    WriteCrossReference();
    if (!Out.close()) {
        LastError = Out.errorText();
        return false;
    }
    return true;
}

} // namespace writers
