#include "platform/io/Pbkdf2.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/io/testing/OpenSslCli.h"

namespace Engine {
namespace {

using Testing::FromHex;
using Testing::ToHex;

TEST(Pbkdf2Test, MatchesTheRfc6070Vectors) {
    struct Vector {
        std::string password;
        std::string salt;
        int iterations;
        const char* derived;
    };
    // The 16777216-iteration vector is left out to keep the suite fast.
    const Vector vectors[] = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& v : vectors) {
        auto derived =
            Pbkdf2HmacSha1(AsBytes(v.password), AsBytes(v.salt), v.iterations, FromHex(v.derived).size());
        ASSERT_TRUE(derived.Ok()) << derived.ErrorText();
        EXPECT_EQ(ToHex(*derived), v.derived) << v.password << " / " << v.iterations;
    }
}

TEST(Pbkdf2Test, MatchesTheOpenSslToolForTheCipherShape) {
    if (!Testing::OpenSslCli::Available()) GTEST_SKIP() << "no openssl program";
    Testing::OpenSslCli cli;
    const std::string password = "Tq7-pass.Phrase";
    const Bytes salt = FromHex("a1b2c3d4e5f60718");
    auto oracle = cli.Run({"kdf", "-keylen", "48", "-kdfopt", "digest:SHA1", "-kdfopt", "pass:" + password,
                           "-kdfopt", "hexsalt:" + ToHex(salt), "-kdfopt", "iter:1000", "PBKDF2"});
    ASSERT_TRUE(oracle.has_value());
    auto derived = Pbkdf2HmacSha1(AsBytes(password), salt, 1000, 48);
    ASSERT_TRUE(derived.Ok());
    EXPECT_EQ(*derived, FromHex(*oracle));
}

TEST(Pbkdf2Test, RefusesNonsenseParameters) {
    EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("salt"), 0, 20).Ok());
    EXPECT_FALSE(Pbkdf2HmacSha1(AsBytes("p"), AsBytes("salt"), 1, 0).Ok());
    // Empty inputs are legal for the primitive itself.
    EXPECT_TRUE(Pbkdf2HmacSha1({}, {}, 1, 20).Ok());
}

}  // namespace
}  // namespace Engine
