// The settings file as a user, an editor or a broken disk may leave it: loading it must never fail loudly, and
// whatever was loaded must be written and read back unchanged.
#include "base/settings/settings.h"
#include "fuzzsupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

bool sameValues(const TSettings& a, const TSettings& b) {
    const TTicketFields& x = *a.DefaultTicketFieldsValue();
    const TTicketFields& y = *b.DefaultTicketFieldsValue();
    return a.Host() == b.Host() && a.Port() == b.Port() && a.HTTPScheme() == b.HTTPScheme() &&
           a.PrinterName() == b.PrinterName() && a.bearerToken() == b.bearerToken() &&
           a.trustedCertificateFile() == b.trustedCertificateFile() && a.pinnedPublicKey() == b.pinnedPublicKey() &&
           x.KKMId == y.KKMId && x.OperationType == y.OperationType && x.TaxationType == y.TaxationType &&
           x.SectionCode == y.SectionCode;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("settings.config"));
    {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(vantorix::fuzz::bytes(data, size));
    }
    TSettings loaded(name);
    loaded.LoadSettings();
    VANTORIX_FUZZ_CHECK(loaded.PinCode().isEmpty(), "a PIN never comes from the file");
    loaded.SaveSettings();
    TSettings again(name);
    again.LoadSettings();
    VANTORIX_FUZZ_CHECK(sameValues(loaded, again), "saved settings load back as they were");
    return 0;
}
