#include <gtest/gtest.h>

#include <string_view>

#include "kit/analytics/KitWeb.h"

namespace {

using Kelvora::Quillmere::Analytics::IsAcceptableEndPoint;

TEST(KitWeb, PlainHttpIsAcceptedOnlyWhenTheWholeHostIsThisMachine) {
    struct Case {
        std::string_view endPoint;
        bool acceptable;
    };
    for (auto [endPoint, acceptable] : {
             Case{"https://kit.example.com/api/", true},
             Case{"http://127.0.0.1/api/", true},
             Case{"http://127.0.0.1:8080/api/", true},
             Case{"http://127.4.0.9:80/api/", true},
             Case{"http://localhost", true},
             Case{"http://localhost:9000?x=1", true},
             Case{"http://[::1]:8080/api/", true},
             Case{"https://", false},
             Case{"ftp://127.0.0.1/", false},
             Case{"http://example.com/api/", false},
             Case{"http://127.0.0.1:80@example.com/api/", false},
             Case{"http://localhost@example.com/", false},
             Case{"http://user@127.0.0.1/api/", false},
             Case{"http://127.0.0.1.example.com/api/", false},
             Case{"http://localhost.example.com/", false},
             Case{"http://127.0.0/", false},
             Case{"http://127.0.0.256/", false},
             Case{"http://128.0.0.1/", false},
             Case{"http://[::1].example.com/", false},
             Case{"http://[::1/", false},
             Case{"http:///api/", false},
         }) {
        EXPECT_EQ(IsAcceptableEndPoint(endPoint), acceptable) << endPoint;
    }
}

}  // namespace
