#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kits/save/AesEncryptionProvider.h"
#include "kits/save/CompressedSerializer.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/JsonSaveSerializer.h"
#include "kits/save/SaveManager.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace {

namespace sls = CoreModules::SaveLoadSystem;

struct Piece {
  std::string id;
  int count = 0;
  float weight = 0.0f;
  bool owned = false;
};
QV_REFLECT(Piece, id, count, weight, owned)

struct Journey {
  int level = 0;
  std::string name;
  double seconds = 0.0;
  std::vector<Piece> pieces;
};
QV_REFLECT(Journey, level, name, seconds, pieces)

Journey Sample() {
  Journey j;
  j.level = 412;
  j.name = "Người chơi \"one\" \\ ✓";
  j.seconds = 12345.678901;
  for (int i = 0; i < 40; ++i) {
    j.pieces.push_back({"piece_" + std::to_string(i * 37 % 101), i * 13 % 7, static_cast<float>(i) / 8.0f + 0.1f, i % 3 == 0});
  }
  return j;
}

struct Pipeline {
  const char* name;
  bool gzip;
  bool aes;
};

std::unique_ptr<sls::SaveManager> Manager(const Pipeline& s, std::shared_ptr<sls::InMemoryStorage> storage) {
  std::shared_ptr<sls::iSaveSerializer> serializer = std::make_shared<sls::JsonSaveSerializer>();
  if (s.gzip) serializer = std::make_shared<sls::CompressedSerializer>(serializer);
  std::shared_ptr<sls::iEncryptionProvider> cipher;
  sls::SaveProtection protection = sls::SaveProtection::Checksum;
  if (s.aes) {
    cipher = std::make_shared<sls::Encryption::AesEncryptionProvider>(std::string("fixture password"));
    protection = protection | sls::SaveProtection::Encryption;
  }
  return std::make_unique<sls::SaveManager>(std::move(storage), serializer, cipher, protection);
}

bool operator==(const Piece& a, const Piece& b) {
  return a.id == b.id && a.count == b.count && a.weight == b.weight && a.owned == b.owned;
}

// Slots as the kit wrote them, kept byte for byte (gzip'd, and gzip'd then enciphered with
// the password above): whatever the kit becomes, they must keep loading.
struct Written {
  Pipeline pipeline;
  const char* blob;
};

const Written kWritten[] = {
    {{"gzip", true, false},
    R"blob({"alg":"none","sum":"ed825a1f896132b3","data":"{\"magic\":\"SLS1\",\"version\":1,\"format\":\"json+g)blob"
    R"blob(z\",\"savedAtUtcTicks\":639028224000000000,\"writeCount\":0,\"label\":\"\",\"payload\":\"CH4sIAAAAAA)blob"
    R"blob(AAA4XUQU6DQBQG4KuQWZOGmfdmhukhvIAY09CxJalgbGsXTU/hVhfewL373kNPIrrQQX94OyD88MjH+49qEx/iRs1Zm1y1i9uo5u)blob"
    R"blob(pidX59f3tusnp9fmmySnVtrFRWVdnH06PK1TbWXbvcqrk2xHbmfBkKnau7Jtaxv3p5VM2yf8z3+XXRB+pu3+7UvMjVITar9dfhrA)blob"
    R"blob(90hzb2N+7u9/GUD0Lkf1MuTRljf3I3i832b9Dzb9CmQZrO6WRMTnPs7dSgnAxKac5Nvq5MxjRpzAvfZ5I5dRosJ8e0fkQh+On3BY)blob"
    R"blob(YQOuFDMSoggx74gTmdhwxa4iOooAd6KMcFdNAJH5jSe4igRT1NkEGneihnixGFMP13lh4yGEHPEFQw4va5AjqYlA+MGTxUMCIfEY)blob"
    R"blob(QwwvZ53Elm4If+TqhgJD2mEQVp+UpcSjTdndpBBBL1LEEGkpYv4E4iqTuNgwwk6DmCDCRvX4FbiYTyJDfCIPl5XEssrF+ADCx1Jz)blob"
    R"blob(vIwBJfiUuJxe3TAULwdHlaBxFY5Au4lVhaPxNGFP6V59XpEyONCHcPCQAA\"}"})blob",},
    {{"gzip_aes", true, true},
    R"blob({"alg":"aes","sum":"e1413704940dff38","data":"vNMrtLboQQYh5I9K6RX4KVfOPgsgHS7h+YOBudEgnK2V5BGhCi88VK)blob"
    R"blob(iin6XKK//X4SSbgyRvjcF/0kBl9+Y769tN+ibWgz1o6o6gDyDKHcEitSsYkJvN2y/mY6MdfiLWvu/bpW10NGRexsE1fItcjr9Qjn)blob"
    R"blob(sOLVyylyM7uWqkt0MSwWLom4cLdzsot6FsFjItqmd5he3R4xpfm+LV0ttOmUDaXNKWkj9Rw43ZNfj0gzMijQBh1UGdeMGuC/movF)blob"
    R"blob(dszKafF5v6ChFiipn5KoFHhwDk4GW/G0sWn/BoAPJ5s2/2DS4J6F1vu8y5bRMu1KmzsmZPjgJ0SDs90p3JNtzlk0CfcTv3UWo+e8)blob"
    R"blob(uFAuGh4UdxH0618VPqdvDh1DOriXw7DRMlJVLrbCRr3gSrlV1Jiuz04Z7cnpb6dc/AOjSr2S6sUexvAtt8UQwIwvs1hAaSLl4OE5)blob"
    R"blob(nRQ4Ubgv9aNddbGGi0G2VvXPJMydLl3rG/pSg7p+Ct3e54aRECa6Rf6juYGDbHkhyVrUBnFapO9pg2V1no9G3Z9bfiMBJHOQvra9)blob"
    R"blob(yfMi8pofnPEImT9UlUQvCXURfYZfmJuIte+gH2kAYGp1/VK9fKJjA1vT5BicmeSGM2nDrnzFe5sv3li245W9r11vFShMa7m3RX3w)blob"
    R"blob(bCNqRUP7wJuVm46Rgz1HxOxU+7O5kLqLqiTsWRx8dNOPoA5uS5B79mJBluiPTks1jYqQTQ3212EwjdnzMqrcvJq+s+dzfsaVoUXv)blob"
    R"blob(gA69JKm4/vvdckd/TveYkW9Adq2x7Ela6f2CFRCA3x3yRGIykh7M93VErunx1hKtkNnjEIAQgX/OE0FDtPhaST5EGVdEk/1v8yab)blob"
    R"blob(T/ZipE7OrVkRVz0hT0jdjNQ92BZhJfRkn7yXOt3UYydw5UjudcbdBk6MrnpDtv6AaMGHJ7qjxuVIeoXLLapmrDWofHnB3WyY6DX1)blob"
    R"blob(4afyiJDifX65LnIDm1II0ID3K79Q=="})blob",},
};

class StoredFormat : public savetest::SaveTest, public ::testing::WithParamInterface<Written> {};

TEST_P(StoredFormat, SlotsWrittenBeforeStillLoad) {
  const Written& w = GetParam();
  auto storage = std::make_shared<sls::InMemoryStorage>();
  ASSERT_TRUE(storage->Write("slot", w.blob));
  auto manager = Manager(w.pipeline, storage);
  sls::SaveResult result;
  const Journey read = manager->Load<Journey>("slot", result);
  ASSERT_TRUE(result.Ok()) << result.ToString();
  const Journey expected = Sample();
  EXPECT_EQ(read.level, expected.level);
  EXPECT_EQ(read.name, expected.name);
  EXPECT_EQ(read.seconds, expected.seconds);
  EXPECT_EQ(read.pieces, expected.pieces);
  // Written again and read back by the code of today.
  ASSERT_TRUE(manager->Save(read, "again").Ok());
  const Journey again = manager->Load<Journey>("again", result);
  ASSERT_TRUE(result.Ok()) << result.ToString();
  EXPECT_EQ(again.pieces, expected.pieces);
}

INSTANTIATE_TEST_SUITE_P(Save, StoredFormat, ::testing::ValuesIn(kWritten),
                         [](const auto& info) { return std::string(info.param.pipeline.name); });

}  // namespace
