// The engine's results stay the same through changes made for speed: the
// sample line with twenty trains placed by hand and the plan's trains runs
// for an hour from a fixed random sequence, and the final
// state (every field of every section of the state image) gives the digest
// that the engine gave before its lookups were indexed and its rounding
// done in integers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bench/dvadzat_poezdov.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "platform/ports.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/otpechatok.h"

namespace {

class Engine_Results : public Engine_Test {};

TEST_F(Engine_Results, TwentyTrainsOnTheSampleLineEndInTheRecordedState)
{
    ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
    platform::RandSeed(1);
    Pusk_Modeli();
    Chas = 8;
    ASSERT_EQ(dvadzat_poezdov::Rasstanovka(), dvadzat_poezdov::Poezdov);

    struct Tochka {
        long desyatih;
        uint64_t digest;
        int poezdov;
    };
    // Recorded by running this test on the engine without the indexes and
    // the integer roundings. A change meant to alter the engine's results
    // records them anew from the engine before that change.
    const Tochka tochki[] = {
        {600, 0x3f7e3d3ac4d2e27eull, 28},
        {12000, 0x3d7d801bd3c79bd1ull, 28},
        {36000, 0xfd63989ef7eb2173ull, 28},
    };
    long sdelano = 0;
    for (const Tochka &t : tochki) {
        for (; sdelano < t.desyatih; ++sdelano)
            Shag_Modeli();
        const uint64_t d = Otpechatok_Sostoyaniya();
        EXPECT_EQ(d, t.digest) << "after " << t.desyatih << " tenths: digest 0x" << std::hex << d;
        EXPECT_EQ(Buf_Dvij.Count(), t.poezdov) << "after " << t.desyatih << " tenths";
    }
    EXPECT_TRUE(ports.boxes.error_texts.empty());
}

} // namespace
