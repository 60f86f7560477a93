// Page templates: form objects recorded once and drawn by reference, by hand or at the start
// of the pages their option bits choose.

#include "writers/pdf_creator.h"

#include "platform/win1252.h"
#include "writers/pdf_text.h"

namespace writers {

// Opens a form whose content is whatever the caller draws until EndObject. The length is not known
// yet, so the dictionary refers to object + 1 for it.
bool clsPDFCreator::StartObject(const QString& name, int32_t options) {
    const QByteArray resource = platform::ToAnsi(name);
    if (!IsResourceName(resource))
        return false;
    const int32_t object = WriteObjectStart();
    // The box cuts the margin off each side: a 595 x 842 page with margin 20 gives 20 20 575 822.
    Out << "<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /" << resource << "\r/BBox ["
        << Num{MarginPt} << ' ' << Num{MarginPt} << ' ' << Num{PaperWidthPt - MarginPt} << ' '
        << Num{PaperHeightPt - MarginPt} << "]\r/Matrix [1 0 0 1 0 0]\r/Length " << object + 1
        << " 0 R >>\rstream";
    Out.endLine();
    // Taken after the line end that follows "stream", so that line end is not counted as content.
    StreamStart = Out.pos();
    TemplateResources += '/' + resource + ' ' + QByteArray::number(object) + " 0 R \r";
    Templates.push_back({resource, options});
    return true;
}

void clsPDFCreator::EndObject() {
    EndStream();
}

void clsPDFCreator::DrawObject(const QString& name) {
    const QByteArray resource = platform::ToAnsi(name);
    if (!IsResourceName(resource))
        return;
    Out << '/' << resource << " Do";
    Out.endLine();
}

// PageCount must already include the page being started. Templates are drawn in the order they
// were recorded, so later ones cover earlier ones.
void clsPDFCreator::DrawTemplates() {
    const bool even = PageCount % 2 == 0;
    for (const TemplateRec& t : Templates) {
        const bool onEven = even && (t.Options & TemplatePages::Even) != 0;
        // All three low bits together mean every page, which overrides NotFirst on page 1. With
        // only Odd and NotFirst, page 1 is skipped and page 3 is drawn.
        const bool allOdd = !even && (t.Options & 7) == 7;
        const bool onOdd = !even && (t.Options & TemplatePages::Odd) != 0 &&
                           !((t.Options & TemplatePages::NotFirst) != 0 && PageCount == 1);
        if (onEven || allOdd || onOdd) {
            Out << '/' << t.Name << " Do";
            Out.endLine();
        }
    }
}

} // namespace writers
