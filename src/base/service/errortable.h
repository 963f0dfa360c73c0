#pragma once
// The service error codes the cash core sends as "response_code", with their texts.

#include <QString>
#include <QtGlobal>

#include <span>

namespace vantorix {

struct ServiceError {
    qint32 error_code;
    const char* txt_const;
    const char* description;          // short Russian description
    const char* full_description_rus; // the sentence shown to the user
    const char* full_description_kaz;
};

// Every row, in ascending code order (403 last). Texts are UTF-8.
std::span<const ServiceError> serviceErrors();

// The languages the table carries its sentences in.
enum class TextLanguage { Russian, Kazakh };

// The sentence for a service error code in `language`; empty for a code the table does not hold.
QString errorTextByCode(qint32 code, TextLanguage language);

} // namespace vantorix

// The Russian sentence for a service error code; empty for a code the table does not hold.
QString GetErrorTextByCode(qint32 code);
