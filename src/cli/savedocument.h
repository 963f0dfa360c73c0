// --save DIR: the document of an answer painted by vantorix-cli-render, a helper started only then, so that the
// tool itself loads no graphics library.
#pragma once

#include "cli/status.h"

#include "base/service/serviceprotocol.h"

#include <QString>
#include <QStringList>

namespace vantorix::cli {

struct Options;

// Has the answer painted as a document of `kind` (report, placement, ticket) and saved as PNG or PDF in --save DIR,
// named after `stem` and the time.
Status saveDocument(const Options& options, const ServiceReply& reply, const QString& kind, const QString& stem,
                    const QStringList& extra = {});

} // namespace vantorix::cli
