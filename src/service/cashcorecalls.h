// One typed request builder and one typed answer decoder per cash core method the configurator calls. Pages name
// what they want ("the cash box list") and get wire types back; method names and JSON keys live only here and in
// the wire model. Decoders throw std::runtime_error (or the mapper's typed errors) on an answer of the wrong shape,
// before the caller has changed anything.
#pragma once

#include "service/serviceprotocol.h"

#include <memory>
#include <vector>

class TKKMObject;

namespace vantorix::calls {

// GetKKMList: every cash box the cash core keeps.
ServiceRequest kkmList();
std::vector<std::unique_ptr<TKKMObject>> decodeKKMList(const ServiceReply& reply);

} // namespace vantorix::calls
