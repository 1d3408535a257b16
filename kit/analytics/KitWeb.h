#pragma once

#include <string>
#include <string_view>

#include "engine/Web.h"

namespace Kelvora::Quillmere::Analytics {

/// Replies of the kit's web API longer than this fail like any bad reply.
inline constexpr std::size_t kMaxKitReplyBytes = 1u << 20;

/// Whether an endpoint may be spoken to: https, or plain http to this machine's loopback alone.
bool IsAcceptableEndPoint(std::string_view endPoint);

/// Starts a request of the kit's web API: the endpoint, the decimal id, the path; "api_key" and
/// "identifier" first, then `fields`. An endpoint that is not acceptable gives a call that has failed. Like
/// every kit request it fails when not finished within the kit settings' request time-out.
engine::WebCall PostToKit(long long id, std::string_view path, engine::FormFields fields);

/// Fetches a picture for the kit (a player's, a promoted game's), under the kit's request time-out.
engine::WebCall GetPicture(std::string url);

/// The reply's body when the call succeeded and the body is within the cap; "" otherwise.
std::string SucceededBody(const engine::WebCall& call);

}  // namespace Kelvora::Quillmere::Analytics
