/*
 * Encodes a bitmap to JPEG in memory and then writes the bytes to a file. SalvaJPG calls
 * CodificaJPEG, which checks the bitmap and owns the output buffer, while Codifica drives libjpeg.
 * Library errors come back as a longjmp into Codifica and leave it as false, which becomes an
 * empty optional and then a message box. As encoding is complete before writing starts, an encoder
 * failure leaves the target path untouched.
 */
#include "reports/pictures/jpeg_writer.h"

#include "core/export_failure.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "writers/dib_section.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace reports {

namespace {

// base must stay the first member: libjpeg hands back a pointer to it, which UscitaErrore casts to
// the whole struct to reach the jump buffer.
struct ErroreJPEG {
    jpeg_error_mgr base;
    std::jmp_buf ritorno;
};

// libjpeg does not expect error_exit to return. The value 1 makes setjmp come back non-zero, which
// selects the failure branch.
[[noreturn]] void UscitaErrore(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErroreJPEG*>(cinfo->err)->ritorno, 1);
}

// Replaces the library's default, which prints to the standard error stream.
void NessunMessaggio(j_common_ptr) {}

/// The encoder's run into memory the library allocates (`dati`, `dimensione`; the caller frees
/// it), with only plain locals: a library error returns here by longjmp.
bool Codifica(unsigned char** dati, unsigned long* dimensione, const uint8_t* bits, int larghezza,
              int altezza, int passo, int qualita) {
    jpeg_compress_struct cinfo;
    ErroreJPEG errore;
    // jpeg_std_error fills in the default handlers, so the two replacements must follow it. All of
    // this precedes jpeg_create_compress, which can itself report an error.
    cinfo.err = jpeg_std_error(&errore.base);
    errore.base.error_exit = UscitaErrore;
    errore.base.output_message = NessunMessaggio;
    if (setjmp(errore.ritorno)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, dati, dimensione);
    cinfo.image_width = JDIMENSION(larghezza);
    cinfo.image_height = JDIMENSION(altezza);
    cinfo.input_components = 3;
    // The bitmap's pixels are blue, green, red: libjpeg-turbo takes them as they are.
    cinfo.in_color_space = JCS_EXT_BGR;
    // The defaults depend on in_color_space, so that is set before. They also reset the quality
    // tables, so jpeg_set_quality comes after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, qualita, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // JPEG wants the top row first. With a height of 3, scanlines 0, 1 and 2 read rows 2, 1 and 0
    // of the bitmap.
    while (cinfo.next_scanline < cinfo.image_height) {
        // The bottom row comes first in memory.
        const int riga = altezza - 1 - int(cinfo.next_scanline);
        // The offset is widened before multiplying so that a large bitmap does not overflow int.
        // The cast drops const for the library's signature; the encoder just reads the row.
        JSAMPROW puntatore = const_cast<JSAMPROW>(bits + std::ptrdiff_t(riga) * passo);
        jpeg_write_scanlines(&cinfo, &puntatore, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

QString DetFiltroImmagine() {
    return QStringLiteral("(*.BMP)|*.BMP|JPEG (*.JPG)|*.JPG|");
}

std::optional<QByteArray> CodificaJPEG(const writers::cDIBSection& bitmap, int qualita) {
    const uint8_t* bits = bitmap.DIBSectionBitsPtr();
    if (bits == nullptr || bitmap.Width() < 1 || bitmap.Height() < 1)
        return std::nullopt;
    // A null pointer and a zero size tell jpeg_mem_dest to allocate the buffer itself.
    unsigned char* dati = nullptr;
    unsigned long dimensione = 0;
    const bool codificata = Codifica(&dati, &dimensione, bits, bitmap.Width(), bitmap.Height(),
                                     bitmap.BytesPerScanLine(), qualita);
    std::optional<QByteArray> jpeg;
    // QByteArray takes its own copy of the bytes, so the result does not depend on the library's
    // buffer.
    if (codificata && dati != nullptr)
        jpeg = QByteArray(reinterpret_cast<const char*>(dati), qsizetype(dimensione));
    std::free(dati);
    return jpeg;
}

bool SalvaJPG(const writers::cDIBSection& bitmap, const QString& percorso) {
    const std::optional<QByteArray> jpeg = CodificaJPEG(bitmap, core::g::ParStandRec.QualitaJPG);
    if (!jpeg) {
        platform::dialogs().MsgBox(QStringLiteral("Error creating jpg image"),
                                   platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                   core::g::TitoloProgramma, core::mainwin::Window());
        return false;
    }
    const platform::WriteResult scritto = platform::WriteWholeFile(percorso, *jpeg);
    if (!scritto)
        core::AvvisoNonScritto(percorso, scritto, core::mainwin::Window());
    return bool(scritto);
}

} // namespace reports
