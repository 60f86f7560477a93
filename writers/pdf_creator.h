#pragma once

// The PDF writer: uncompressed PDF 1.3 written straight into a file, object by object, with
// referenced (not embedded) fonts, vector graphics, bitmap pictures and page templates.
//
// Calling order: the page set-up (ScaleMode first), InitPDFFile, then fonts, images and
// templates outside any page, each page as BeginPage, drawing, EndPage, and last ClosePDFFile.
// A page's content stream announces its length as the object number after it, so nothing may
// start an object while a page or a template is open. One writer object writes one document.
//
// Resource names (fonts, images, templates) must be plain names of ASCII letters and digits
// (IsResourceName); a member given any other name writes nothing.

#include "writers/font_metrics.h"
#include "writers/pdf_stream.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace writers {

/// Paint codes of a path: the bits stroke, close and fill.
namespace Paint {
constexpr uint8_t None = 0;
constexpr uint8_t Stroke = 1;
constexpr uint8_t Close = 2;
constexpr uint8_t Fill = 4;
} // namespace Paint

/// Option bits of a page template: which pages draw it (see StartObject).
namespace TemplatePages {
constexpr int32_t Even = 2;
constexpr int32_t Odd = 4;
constexpr int32_t NotFirst = 8;
} // namespace TemplatePages

class clsPDFCreator {
public:
    clsPDFCreator();
    clsPDFCreator(const clsPDFCreator&) = delete;
    clsPDFCreator& operator=(const clsPDFCreator&) = delete;
    /// Leaves an unfinished document unfinished; what was written stays in the file.
    ~clsPDFCreator() = default;

    // Page set-up, in user units of the current ScaleMode.
    void putEncodeASCII85(bool encode) { UseASCII85 = encode; }
    void putMargin(float margin);
    void putPaperWidth(float width);
    void putPaperHeight(float height);
    int16_t Pages() const { return PageCount; }
    /// 0 point, 1 inch, 2 millimetre, 3 centimetre; values already set are not converted again.
    void putScaleMode(int32_t mode) { ScaleModeCode = mode; }
    /// 0 A4 595.2 x 842, 1 A3 842 x 1190.5, 2 Letter 612 x 792, 3 612 x 864, 4 A4 landscape;
    /// any other code keeps the size.
    void putPaperSize(int32_t code);
    /// 1: the pages are shown turned by 90 degrees.
    void putOrientation(int32_t code) { OrientationCode = code; }
    void putTitle(const QString& title) { TitleText = title; }

    /// Creates the file and writes the header, the information dictionary and the catalog. An
    /// empty name is replaced by a generated one, which the caller's variable then holds. False
    /// when the file cannot be created (the reason in ErrorText).
    bool InitPDFFile(QString& fileName);
    /// Writes the shared resources, the page tree, the cross-reference table and the trailer,
    /// and closes the file. False when any write of the document failed.
    bool ClosePDFFile();
    /// Starts a page and its content stream; returns the page number.
    int16_t BeginPage();
    void EndPage();
    /// Why InitPDFFile or ClosePDFFile failed, or why an image could not be loaded.
    QString ErrorText() const { return LastError; }
    /// What the writing of the file came to (a full disk, a missing folder, a file held).
    platform::WriteResult FileResult() const { return Out.result(); }

    // Text state of the open stream.
    void SetWordSpacing(float spacing);
    void SetCharSpacing(float spacing);
    void SetTextHorizontalScaling(float scale);
    /// Only modes 0 to 2 are written.
    void SetTextRenderingMode(float mode);
    /// Text at (x, y) in a registered font at size points; align 1 right, 2 centre, else left;
    /// angle in degrees counter-clockwise about the start point.
    void DrawText(float x, float y, const QString& text, const QString& font, float size,
                  int32_t align = 0, float angle = 0);

    /// -255..0 grey (0 black, -255 white), else red + 256 green + 65536 blue. False, and
    /// nothing written, for a value below -255.
    bool SetColorStroke(int32_t colour);
    bool SetColorFill(int32_t colour);
    void SetDash(float dash, float gap);
    void SetLineWidth(float width);
    /// Only 0, 1 and 2 are written.
    void SetLineCap(int16_t cap);
    void SetLineJoin(int16_t join);
    /// Only limits of at least 1 are written.
    void SetMiterLimit(float limit);

    void MoveTo(float x, float y);
    void LineTo(float x, float y, uint8_t paint = Paint::None);
    /// (x, y) the lower-left corner; a radius above 0 rounds the corners.
    void Rectangle(float x, float y, float width, float height, uint8_t paint, float radius = 0);
    void Curve(float x1, float y1, float x2, float y2, float x3, float y3,
               uint8_t paint = Paint::None);
    void DrawCircle(float cx, float cy, float r, uint8_t paint);
    /// An elliptic arc in straight segments from start to end degrees, one vertex per step
    /// (negative steps run backwards); ratio is the second half-axis as a fraction of r. A step
    /// of 0 draws nothing.
    void Arc(float cx, float cy, float r, float start, float end, float ratio, bool pie,
             float rotation, int16_t step, uint8_t paint);

    /// Reads a BMP file and writes it as an image; false (the reason in ErrorText) when the file
    /// is missing, no BMP file, or one the reader refuses; then nothing is written.
    bool LoadImgFromBMPFile(const QString& name, const QString& fileName, bool grey);
    /// Writes an image from samples laid out as BmpImage describes. False, and nothing written,
    /// when the bits per pixel are not 1, 4, 8 or 24 or the sizes do not fit the pixels.
    bool LoadImgFromArray(const QString& name, const QByteArray& pixels, const QByteArray& palette,
                          int32_t width, int32_t height, uint8_t bitsPerPixel, bool grey);
    /// Draws a loaded image with its upper-left corner at (x, y).
    void DrawImg(const QString& name, float x, float y, float width, float height);

    /// A Type1 font known by name only; Length measures it as 0.
    bool LoadFontStandard(const QString& name, const QString& baseFont, int32_t style);
    /// A TrueType font with widths and descriptor: "Times New Roman", "Courier New", "Symbol",
    /// and Arial for any other family; style 0 regular, 1 bold, 2 italic, 3 bold italic. False,
    /// and nothing written, for another style.
    bool LoadFont(const QString& name, const QString& fontName, int32_t style);
    /// Width of the text in user units in a font registered by LoadFont (0 for any other name,
    /// compared ignoring letter case), with the current spacings and scaling.
    float Length(const QString& text, const QString& name, float size) const;

    /// Starts template object o and its stream; options are TemplatePages bits: even pages
    /// (2), odd pages (4, or all of the low three bits), not on page 1 (8).
    bool StartObject(const QString& name, int32_t options);
    void EndObject();
    void DrawObject(const QString& name);

private:
    struct TemplateRec {
        QByteArray Name;
        int32_t Options;
    };
    struct FontEntry {
        QString Name; ///< resource name, compared ignoring case
        FontMetrics Metrics;
    };

    int32_t WriteObjectStart(int32_t number = 0);
    void WriteObjectEnd();
    float UnitsToPoints(float value) const;
    float PointsToUnits(float value) const;
    /// Ends the open stream and writes its length object.
    void EndStream();
    void DrawTemplates();
    void PaintPath(uint8_t paint);
    bool SetColor(int32_t colour, const char* greyOperator, const char* rgbOperator);
    void WriteResources();
    void WritePageTree();
    void WriteCrossReference();

    PdfStream Out;
    QString TitleText;
    int32_t PaperSizeCode = 0;
    float PaperWidthPt = 595.2f;
    float PaperHeightPt = 842;
    int32_t ScaleModeCode = 0;
    int32_t OrientationCode = 0;
    int16_t PageCount = 0;
    float MarginPt = 0;
    QString PdfFileName;
    bool UseASCII85 = false;
    QByteArray KidsText;
    QByteArray FontResources;
    QByteArray ImageResources;
    QByteArray TemplateResources;
    int32_t LastObject = 0;
    int64_t StreamStart = 0;
    float CharSpacing = 0;
    float WordSpacing = 0;
    float HorizontalScaling = 100;
    /// File offset of each object 1..LastObject (index 0 unused); -1 while not written.
    std::vector<int64_t> XrefEntries;
    std::vector<TemplateRec> Templates;
    std::vector<FontEntry> FontTable;
    QString LastError;
};

} // namespace writers
