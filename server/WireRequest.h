#pragma once

#include <httplib.h>

#include <string>
#include <vector>

#include "server/RecordedRequest.h"

namespace shop::server {

// The request as the client sent it, from what httplib parsed and the body read beside it.
RecordedRequest recordedRequestFrom(const httplib::Request& request, std::string body,
                                    std::vector<RecordedRequest::Part> parts);

}  // namespace shop::server
