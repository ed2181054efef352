#pragma once

#include <httplib.h>

#include <stop_token>

#include "server/Reply.h"

namespace shop::server {

// Puts a reply on the wire for `request`: waits out its hold and delay, then answers, drips or cuts the connection.
// A stop cuts the connection instead of answering.
void sendReply(const Reply& reply, const httplib::Request& request, httplib::Response& response, int port,
               std::stop_token stop);

}  // namespace shop::server
