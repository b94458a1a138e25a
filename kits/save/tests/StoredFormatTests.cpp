/*
 * Proves that saved slots written earlier still load. A table pairs each stored text with the
 * pipeline that produced it, and one parameterized test runs per entry. The test puts the text
 * straight into an in-memory storage, builds a save manager with the matching serializer and
 * cipher, loads the record and compares it with a freshly built sample. It then saves the loaded
 * record under a second key with that same manager and loads it back. The sample's values, the
 * reflected field names and the cipher keys are thus tied to the stored texts and cannot change on
 * their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kits/save/AesEncryptionProvider.h"
#include "kits/save/CompressedSerializer.h"
#include "kits/save/InMemoryStorage.h"
#include "kits/save/JsonSaveSerializer.h"
#include "kits/save/SaveManager.h"
#include "kits/save/XorEncryptionProvider.h"
#include "kits/save/tests/SaveTestSupport.h"

namespace {

namespace sls = CoreModules::SaveLoadSystem;

// One element of the list inside the stored record. The initializers matter for a default-made
// object: count, weight and owned start as zero, zero and false instead of indeterminate values,
// and id starts empty. A field added here also has to go into the reflection line, the equality
// operator and the positional initializer in Sample, and the stored texts would not contain it.
struct Piece {
  // Text such as "piece_37". The sample gives its 40 pieces 40 different ids, so a dropped,
  // repeated or reordered element shows up in the comparison.
  std::string id;
  // Runs from 0 to 6 in the sample, so zero occurs as a real stored value and not just as the
  // default.
  int count = 0;
  // A float, not a double: the decimal text in the slot has to come back as exactly the same
  // float, since the equality operator allows no tolerance.
  float weight = 0.0f;
  // Both values occur in the sample, so a reader that skipped this field and left the default
  // would fail on the pieces that are owned.
  bool owned = false;
};
// Names the fields for the serializer. The uncompressed, unenciphered slots show these same four
// names as JSON keys, in this order, so a name listed here is part of the stored format: renaming
// a member changes the key while the texts in the table keep the old one.
QV_REFLECT(Piece, id, count, weight, owned)

struct Journey {
  // The sample uses 412, which differs from the default 0, so a value that was not read cannot
  // pass for one that was.
  int level = 0;
  // The one field that differs between the two sets of slots; Sample picks its text from the
  // plainName flag.
  std::string name;
  // Needs double precision. Near 12345 neighbouring floats lie about 0.001 apart, so the sample's
  // six decimals would be lost in a float, and the test compares for exact equality.
  double seconds = 0.0;
  // A nested list of reflected objects. Comparing two of these vectors checks the length first and
  // then the elements in order, using the equality operator defined for Piece further down.
  std::vector<Piece> pieces;
};
// The top-level keys of the stored payload, again visible in the uncompressed, unenciphered slots
// in this order. The pieces entry holds objects of the type reflected above, so the two reflection
// lines together describe the whole payload.
QV_REFLECT(Journey, level, name, seconds, pieces)

// The second set of slots holds a name without escapes: all of it the plainest form,
// which the kit reads straight from the text.
Journey Sample(bool plainName) {
  // Builds the expected record from fixed arithmetic, with no randomness or clock, so it yields
  // the same values on each run. The stored texts were made from these values: altering a constant
  // below makes the old slots fail although loading still works.
  Journey j;
  // Stored as a bare JSON number; the plain slots show it as 412.
  j.level = 412;
  // The first form contains two quotes, a backslash and characters outside ASCII. Stored plainly,
  // the payload is a string inside a string inside the envelope, so escaping happens three times:
  // a quote in the name ends up behind 7 backslashes (1, then 3, then 7) and the single backslash
  // becomes 8 (2, 4, 8). The non-ASCII characters stand in the slot as they are. The comparison is
  // by bytes, so this source has to keep the same encoding and the same composed letters.
  j.name = plainName ? "plain player" : "Người chơi \"one\" \\ ✓";
  // This decimal has no exact binary form. The slot holds the text 12345.678901, and parsing it
  // has to give the same nearest double that the compiler gives for this literal.
  j.seconds = 12345.678901;
  // The loop bound is part of the fixture: the stored lists hold 40 pieces, and a different length
  // alone would make the vectors unequal.
  for (int i = 0; i < 40; ++i) {
    // The braces fill Piece by position: id, count, weight, owned. Multiplication and remainder
    // run left to right, so for i = 3 the id is 111 % 101 = 10, the count 39 % 7 = 4, the weight
    // 0.375 + 0.1 = 0.475, and owned is true, which is the fourth object in the plain slots. Ids
    // do not repeat, because 101 is prime and i stays below it. Dividing by 8 is exact in a float;
    // adding 0.1f is the step that rounds, so the sum should stay in float arithmetic.
    j.pieces.push_back({"piece_" + std::to_string(i * 37 % 101), i * 13 % 7, static_cast<float>(i) / 8.0f + 0.1f, i % 3 == 0});
  }
  // Returned by value, so callers may change their copy without affecting another test's
  // expectation.
  return j;
}

// Describes how a slot was encoded, as plain switches that Manager turns into objects. Entries in
// the table fill it by position, so a new switch belongs at the end with a default; inserting one
// in the middle would silently shift the meaning of the existing entries.
struct Pipeline {
  // Becomes the last part of the test's name. GoogleTest requires these names to be unique, not
  // empty and made of letters, digits or underscores, so "gzip_aes" works while "gzip-aes" or a
  // second "gzip" would be rejected. It plays no part in how the slot is decoded.
  const char* name;
  // Puts the compressing serializer around the JSON one. The effect shows in the envelope: the
  // gzip slot without a cipher has the format "json+gz", the plain one "json".
  bool gzip;
  // Selects the AES provider. It can be combined with gzip, as in the gzip_aes entries, where
  // compression came before the cipher.
  bool aes;
  // Selects the XOR provider. The default lets an entry leave it out: {"gzip", true, false} means
  // no XOR. No entry sets this together with aes.
  bool xorKey = false;
};

// Turns the switches into a manager able to read a slot of that kind. The same manager also
// writes, so the second half of the test uses an identical pipeline. The storage is shared with
// the caller, which can fill it before the manager is built.
std::unique_ptr<sls::SaveManager> Manager(const Pipeline& s, std::shared_ptr<sls::InMemoryStorage> storage) {
  // Declared as the interface type so that the next line can replace the JSON serializer with a
  // wrapper around it.
  std::shared_ptr<sls::iSaveSerializer> serializer = std::make_shared<sls::JsonSaveSerializer>();
  // The argument is evaluated before the assignment, so the wrapper is given the JSON serializer
  // before this variable starts to point at the wrapper. JSON text is therefore produced first and
  // compressed second, and loading undoes the steps in the opposite order.
  if (s.gzip) serializer = std::make_shared<sls::CompressedSerializer>(serializer);
  // Stays null for the gzip and plain pipelines. That null is both what the manager receives as
  // its cipher and what decides below whether the encryption flag is added.
  std::shared_ptr<sls::iEncryptionProvider> cipher;
  // The checksum is requested for all pipelines, with or without a cipher; the stored envelopes
  // carry a "sum" field in both cases.
  sls::SaveProtection protection = sls::SaveProtection::Checksum;
  // The password is part of the fixture: the AES slots in the table were enciphered with it, so
  // changing it here makes them unreadable.
  if (s.aes) cipher = std::make_shared<sls::Encryption::AesEncryptionProvider>(std::string("fixture password"));
  // Runs after the AES line, so if an entry ever set both switches this provider would replace the
  // other rather than add to it. Its key is bound to the XOR slots in the same way as the password
  // is to the AES ones.
  if (s.xorKey) cipher = std::make_shared<sls::XorEncryptionProvider>(std::string("fixture key"));
  // Keeps the flag and the cipher in step. The gzip and plain pipelines end with the checksum
  // alone, while the AES and XOR ones end with checksum and encryption combined. The flag is added
  // to the existing value, because a plain assignment would drop the checksum.
  if (cipher) protection = protection | sls::SaveProtection::Encryption;
  // The storage parameter is a copy of the caller's shared pointer, so moving from it gives up
  // just that copy and the test's own pointer remains valid.
  return std::make_unique<sls::SaveManager>(std::move(storage), serializer, cipher, protection);
}

// Needed by the vector comparisons in the test. It has to live in the same namespace as Piece,
// because the standard library's vector comparison finds it through the type of its arguments.
bool operator==(const Piece& a, const Piece& b) {
  // Floats are compared exactly on purpose here: a weight that comes back even one step away
  // counts as a failed load. A new member has to be added to this chain, or a difference in it
  // would go unnoticed.
  return a.id == b.id && a.count == b.count && a.weight == b.weight && a.owned == b.owned;
}

// Slots as the kit wrote them, kept byte for byte (gzip'd, gzip'd then enciphered with the
// password above, plain, enciphered alone, and XOR'd with the key above), each with both
// names: whatever the kit becomes, they must keep loading.
struct Written {
  // Has to describe the way the text next to it was encoded. The test does not derive it from the
  // envelope; it builds the manager from this value alone.
  Pipeline pipeline;
  // Points to a string literal, so copying an entry copies a pointer and the text outlives the
  // tests. The length is found from the terminating zero, which suits these texts because they
  // contain no zero byte.
  const char* blob;
  // Tells Sample which name to expect. The first five entries leave it out and get the name with
  // escapes; the last five set it to true. A wrong value would make just the name comparison fail,
  // since the other fields are the same in both samples.
  bool plainName = false;
};

// Ten entries: five pipelines, each with both names. Neighbouring raw literals join with nothing
// between them, so a text may break in mid-word: "json+g" followed by "z" reads "json+gz".
// Backslashes in a raw literal are ordinary characters and belong to the stored JSON. Source lines
// may be wrapped elsewhere if no character is added or lost. The outer "alg" names the cipher
// only, which is why gzip without a cipher says "none". To cover another format, append an entry
// with its own unique name and leave the existing ones as they are.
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
    R"blob(4afyiJDifX65LnIDm1II0ID3K79Q=="})blob",},    {{"plain", false, false, false},
    R"blob({"alg":"none","sum":"6945f12d50a7e3ee","data":"{\"magic\":\"SLS1\",\"version\":1,\"format\":\"json\",\"s)blob"
    R"blob(avedAtUtcTicks\":639028224000000000,\"writeCount\":0,\"label\":\"\",\"payload\":\"{\\\"level\\\":412,\\\)blob"
    R"blob("name\\\":\\\"Người chơi \\\\\\\"one\\\\\\\" \\\\\\\\ ✓\\\",\\\"seconds\\\":12345.678901,\\\"pieces\\\":)blob"
    R"blob([{\\\"id\\\":\\\"piece_0\\\",\\\"count\\\":0,\\\"weight\\\":0.1,\\\"owned\\\":true},{\\\"id\\\":\\\"piec)blob"
    R"blob(e_37\\\",\\\"count\\\":6,\\\"weight\\\":0.225,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_74\\\",\\\"coun)blob"
    R"blob(t\\\":5,\\\"weight\\\":0.35,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_10\\\",\\\"count\\\":4,\\\"weight)blob"
    R"blob(\\\":0.475,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_47\\\",\\\"count\\\":3,\\\"weight\\\":0.6,\\\"owned)blob"
    R"blob(\\\":false},{\\\"id\\\":\\\"piece_84\\\",\\\"count\\\":2,\\\"weight\\\":0.725,\\\"owned\\\":false},{\\\")blob"
    R"blob(id\\\":\\\"piece_20\\\",\\\"count\\\":1,\\\"weight\\\":0.85,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_57)blob"
    R"blob(\\\",\\\"count\\\":0,\\\"weight\\\":0.975,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_94\\\",\\\"count\\\)blob"
    R"blob(":6,\\\"weight\\\":1.1,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_30\\\",\\\"count\\\":5,\\\"weight\\\":)blob"
    R"blob(1.225,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_67\\\",\\\"count\\\":4,\\\"weight\\\":1.35,\\\"owned\\\")blob"
    R"blob(:false},{\\\"id\\\":\\\"piece_3\\\",\\\"count\\\":3,\\\"weight\\\":1.475,\\\"owned\\\":false},{\\\"id\\\)blob"
    R"blob(":\\\"piece_40\\\",\\\"count\\\":2,\\\"weight\\\":1.6,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_77\\\",\)blob"
    R"blob(\\"count\\\":1,\\\"weight\\\":1.725,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_13\\\",\\\"count\\\":0,\\)blob"
    R"blob(\"weight\\\":1.85,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_50\\\",\\\"count\\\":6,\\\"weight\\\":1.975)blob"
    R"blob(,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_87\\\",\\\"count\\\":5,\\\"weight\\\":2.1,\\\"owned\\\":false)blob"
    R"blob(},{\\\"id\\\":\\\"piece_23\\\",\\\"count\\\":4,\\\"weight\\\":2.225,\\\"owned\\\":false},{\\\"id\\\":\\\)blob"
    R"blob("piece_60\\\",\\\"count\\\":3,\\\"weight\\\":2.35,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_97\\\",\\\"c)blob"
    R"blob(ount\\\":2,\\\"weight\\\":2.475,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_33\\\",\\\"count\\\":1,\\\"we)blob"
    R"blob(ight\\\":2.6,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_70\\\",\\\"count\\\":0,\\\"weight\\\":2.725,\\\")blob"
    R"blob(owned\\\":true},{\\\"id\\\":\\\"piece_6\\\",\\\"count\\\":6,\\\"weight\\\":2.85,\\\"owned\\\":false},{\\)blob"
    R"blob(\"id\\\":\\\"piece_43\\\",\\\"count\\\":5,\\\"weight\\\":2.975,\\\"owned\\\":false},{\\\"id\\\":\\\"piec)blob"
    R"blob(e_80\\\",\\\"count\\\":4,\\\"weight\\\":3.1,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_16\\\",\\\"count\\)blob"
    R"blob(\":3,\\\"weight\\\":3.225,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_53\\\",\\\"count\\\":2,\\\"weight\\)blob"
    R"blob(\":3.35,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_90\\\",\\\"count\\\":1,\\\"weight\\\":3.475,\\\"owned)blob"
    R"blob(\\\":true},{\\\"id\\\":\\\"piece_26\\\",\\\"count\\\":0,\\\"weight\\\":3.6,\\\"owned\\\":false},{\\\"id\)blob"
    R"blob(\\":\\\"piece_63\\\",\\\"count\\\":6,\\\"weight\\\":3.725,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_100)blob"
    R"blob(\\\",\\\"count\\\":5,\\\"weight\\\":3.85,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_36\\\",\\\"count\\\":)blob"
    R"blob(4,\\\"weight\\\":3.975,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_73\\\",\\\"count\\\":3,\\\"weight\\\":)blob"
    R"blob(4.1,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_9\\\",\\\"count\\\":2,\\\"weight\\\":4.225,\\\"owned\\\":)blob"
    R"blob(true},{\\\"id\\\":\\\"piece_46\\\",\\\"count\\\":1,\\\"weight\\\":4.35,\\\"owned\\\":false},{\\\"id\\\":)blob"
    R"blob(\\\"piece_83\\\",\\\"count\\\":0,\\\"weight\\\":4.475,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_19\\\",)blob"
    R"blob(\\\"count\\\":6,\\\"weight\\\":4.6,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_56\\\",\\\"count\\\":5,\\\")blob"
    R"blob(weight\\\":4.725,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_93\\\",\\\"count\\\":4,\\\"weight\\\":4.85,\)blob"
    R"blob(\\"owned\\\":false},{\\\"id\\\":\\\"piece_29\\\",\\\"count\\\":3,\\\"weight\\\":4.975,\\\"owned\\\":true)blob"
    R"blob(}]}\"}"})blob",},
    {{"aes", false, true, false},
    R"blob({"alg":"aes","sum":"ed2a9c0ca2649694","data":"8RM7sTiS6BTCHYxV5pD9CwjEwmMH5po2ScUPh5rtKUNoL3JFSqoqaCYOFW)blob"
    R"blob(sA+MyeIlbSL50SWrHNOEcAgDhjHlBDw72Ffp/d4he4py4osodnoC7HGs6mKFcv+O7yqalyd5q8SsFRa4bQe+H/kpBjYXyhIH3gbQqwGw)blob"
    R"blob(EleEpVnOQioAlZoeaDenMLjlXNCF5o0JIUR6yqs3cJe3ron9A9SbvwGGoC81yvg9uOWpPB2rjWYPg/1149VJJfgoiysqco99fYk7KG7V)blob"
    R"blob(3AkGpzRqFzU9i5hflRXQIXm6cwVe/ZjQjvIUyEIhnOBZ34oQ3jwm6NHksD94H7Y7DjDrqKVsvsCTiI7Z7L5SP0iJhwggI6MCSXunIj9v)blob"
    R"blob(zQiSlSTacpTeFg0IBaBzPBIQWoHdwBjgaTnnL1Oe3oOkLXgH1hn2CFPcK79KnPnVpiYSCFHi0BcTKgWtNdi9qetsUZ13/u8V3HgXn23Y)blob"
    R"blob(F3P6zm0/MSQk2fhU8XIdJwfWIaD+ItQN+GitL8oQR0XAh3qpp+rd50KlIo++X4iF1hamo2ySKGmCwHvTdDfjR3nlf6L8Or3U2rZEe2bH)blob"
    R"blob(KyP2UDV0hU5+/p7PXa48ZejIjkAQruBnZ8Yl9b5w/nfVrlSeDGsHP9mqOG8raur6orq4PDGOmzbrG5CWtA42wKkcORuM+hK2iZgU/ucM)blob"
    R"blob(GaDmDSlPAQ9fU7iszqiivAjL9fJ0IW68c+7VYCG6IPRKSaTD6Uv6z10InqJgYuslj8R0zfDZzLUpR7noBAtA+OIrRMC+ilV8t42o7MST)blob"
    R"blob(iZS/f4ExIVdESciq3QipbO4DVuz7OS8no6nfIdZVXkYzfQrn9enQCo4pX2ZGRCKLvvf2ovdZTpDQA3PJS3q/lxB1FMT0ncEcZk/6SNMp)blob"
    R"blob(9+olpjRLCrlCPUYvzk70+aeOfuZf++RFY4M8Fc/GotnBwoe4CmE1NS9NMfx15fmQ2T/PpQFrotXdo/UApPHwNb29iXEzhIQCTAL7w0Y8)blob"
    R"blob(JGtbyUD3goku2RcYhIbe2ma1E9a2K/QWtP4wB55iQr6MVzxCVJ3NmNAZmFoV6JuRpLaExuDc0b8azzkpQE6rOkFrLUCIxpF6aphUTGtF)blob"
    R"blob(zvt9I9f2Ts18rRA2XkU7M4AbOd14WjlvTeSoJg7FR35lPE/iXiKycQZULX81rdBgbFew//ZdMVQLAEJhveA9YRb+NWKwbdD16urHIOXB)blob"
    R"blob(j9XoLi1gV9NqzJDAeeV++mzz/EatgRBNC2NY5EuGCPNgTBGYDF4B9cjKyBBBRa3/QVc/w9l0w807jX9SPNt7yi+ysU68lgeRZbwxhbH8)blob"
    R"blob(eCm/3wuM1u14+so9fzYMYF8X8uDLiDJ19PUnbD+aFT4HdZwH83ekBeDxZL4V79nO1dGZWPCl1PMQ+N2Vjf60GaBuy5x8BSloD1U3I4Hm)blob"
    R"blob(j78t3znsw6WQbYtX+8msh59RyMK/Ejf5dwkFs1VlEpwjU1MXhgZXMq2tI3MgGAHVhEaeAEnMOCWzOkPkIIP1WdPKEo/xk9aB+texOncD)blob"
    R"blob(Gw+WXdRBWr0HtojXBLjGOuacorJ8JLmZmesU+7K+J1vizhaIsRmQHrm/6P5B3me3U5nZkOHGZQvRcSqURXQuM0SCDWcBczejTFr2zMUr)blob"
    R"blob(1DpM/U8vqtbma2sFYjZkfbtgLsSyRZT+NPCrC7FyGpIwQpVOrkZDODSw749nDPlOJ4q+CH1su0ih0UsUh+CuIRO1LPf8WeOeoaxWUYac)blob"
    R"blob(JsmA50KfmDEmJefXiI+sPzYtNXkI/GSQj+hzyAVS9odHMPUvIHXhUcVxNIqr3pJcoy4kG/gYwEGv/3i8Z2yo4anUbZ/mljueBmKz6dz/)blob"
    R"blob(w1ycHW7NgqORl3ILe7+xv6ye0HNVWrMIXrfZqHh0UMAZ4GV9EUOFKOWBJJrzTGuf4Y7+GeX0lkAreqZ7RgwovpsL6Vc/D1AQgr0Xjxpp)blob"
    R"blob(95mkSVDwxE6DQNY6SkZuJg5+KFbZynCUYgqdmt6s06YqylqKW5vjiabBVILaap+K08GOd8Ok08eNB+0KeGrGM4d9UPbdPyfv0gZ04LgE)blob"
    R"blob(nK/h0pU1DpPoJvXoa/IEjN/7yWBhfhUButzWnW73PrTVLgvnf2ywkfVjZayR/PRzTnhRr4kOlki5Xmru0mdxpfL5GygQbL7+4V+guqtP)blob"
    R"blob(PIotCPzA0sQiOYkS2HgSbJ9gsMjW1PIbGd+HtGF5gv5woCLhki3bNNUV+FseP7hieHCgtJA6cAnu0r7GMcX9NEn0kNYEuT/WeFX92Ubn)blob"
    R"blob(ugK3xN5rPXVmOxkBrqffF3V2M7VNDbb39CQ8xVILnsXnhe3gYXs1Xmu0XOxke2iUqwaegpy7bc9GnuFxnj9+cFqBhNtFQ0RqhoQ7c9cA)blob"
    R"blob(ytNBOFqKi4PbnSKkTs+BSv9djvdWIj58AkHHEWhe+SFzzM5SqmZx22LIA/XR/CAfW9p9YUy4E/sEqElfR4X3zLIEl2ZOsvSo5ocmywam)blob"
    R"blob(77mOASwI7wqqbzb0pKEeO+/mm5ao0KHeGCjQ4+gJSjlKWB6fKAqe25VlvqXtAI4XmaN8rrikHK7VvkxVROC2AxA3pmDbV44kQ1lifbF+)blob"
    R"blob(GjdMbpl9PJiO+zx/TINR3npRybGeCJS7QqW5zQOV5tmkhR4QPLFwyQnuowc0oVsCk6VS3HZFMZ1cNnIbgJkJzBTH/e/ePtgW4Zpdadxr)blob"
    R"blob(kFifQEdytMBh+4kjdKHisiLhw1uxsIZ0YuvfNi+FcC6fcxtLGXg1egaKTOMkWSKrvbRuXSNjWESzl3v7EfZeVUTMOtQUEkt2iJt3RH2c)blob"
    R"blob(uAclq5ISwFDPLeMw5rjXMlu5RwatlOhcIbURii744ucjfS7qBsYRyDsJcO4flsE277ko3M+9Ni0WoXcSkSHkL06EFSMBg992XoUIdBUe)blob"
    R"blob(RWK+vOQ+ObfU99Y8Zogl38duMp3IhAggUBln5BFAe7iZNCnhQeqWDfNuI60GbT7We44kL6ND3mIMS5ns8r9V7hXMEaCDw5TEQRPwSzex)blob"
    R"blob(bBsQcO6Poop16Xjk9mHYjvgCMt2WIq3VNy5qtfxUcLGX0HUD4hm1gdMblKiVRqZiScGiMWkI/LCciREgt9X2FboDkT7rd+NzwpF5yNfx)blob"
    R"blob(3qOR1NqvJ0B5sj/dzYe7rDshtquIRFSd+e+Y8hrQe8+2E/Ixx0kEdA7CEC7gzWWaOxWdFFTVP5K+zas/mTIG2kJYdjFYenMvop1tpvOX)blob"
    R"blob(+0UpPRIWEVVBB/8hmrmeQjurfsbkrq29XxzKtbZLgUIkbTivA3aNFcyEu8kIHW5RbMHd5WMYpyOATnz1e8//Hyx1/4gdAvt5q++lmh1z)blob"
    R"blob(UrCQeddw1hX5Txpa/TQmlglQ/cfWcPCFvjKx9NphpYY9tVKpinHfCY6opqLU3BuYqoVCdx40SN3ShgekCFEbOoVIhOS3gful6yXxgf13)blob"
    R"blob(YBx6djft2azLDmyDVQgD1yhZFvkjWIEz2xjoDifMHyVe3CEGEwzdyGNi/aHBCysijvSuGIAh9PKI/mNRR/YsJiKqWTPGqhQzbCk0PI7s)blob"
    R"blob(5Mdnd/Md+JPfIZZVYwSQKh87KGLKSUutKlzf+AQIp68SC8WqmoxTqgo5ERN+pgOsWQ39bRQjA/iHVIt2yV8l8Ot+IuDBteJ66qAPJKVL)blob"
    R"blob(M200ESfTC433AJjY/aU3mGxhhieNIpbJB4KhkiddSiwamWQOGE/PcnrW0sY5rYkAtzndC1xCfUWo2WEeyTi7FFBNz7tGDp5AbMKoWeHy)blob"
    R"blob(TVy2hini5MkmfpJ4DKWLtl1tce8WdYVA9/5jYKkH4pSV5ujwy16zlxZJuPG/zuisalK1XRwmvvGhWYwmqi2IfDnGhhUogQrY7oE98jaf)blob"
    R"blob(qjvGn3AfcxBCFQWylazhEjAe8MzzaoJvYMLstbJZINGbPtwsEqlpAO5nLB3Q=="})blob",},
    {{"xor", false, false, true},
    R"blob({"alg":"xor","sum":"756ac42aa3c4949e","data":"HUsVFRIbBgJRRyoqOklWWVATRRkWEAkHWk5EXkdGBBcUBx1aTlcYFk8FR1)blob"
    R"blob(VEGhkCEBYkVD4RGjIAGx8GUF8WWFxJVFFKRkFCVRBbVUlWWUhYVwUXSR8AOgkcFgBXSFUMSQkYBAwUVk9QRwxJFRgfBRcVEVBfAhA5Ww)blob"
    R"blob(oMDhEZLkcaX1RLSjVaGhQfAHxJXyVEJx+yxZPevQJFGg6v2R1VLjl8SQoXAzUkKFdSOXw3OVmE9esoV145AhgAGgkHHAcpUF8RWVZNU0)blob"
    R"blob(dOQ01LVRFHOVsWAB0XEAE5AlE+AjpLERApUF98SRUQAwodK0UuRww3RxoJHBYAKVBfEEc5WxEMERMdBjkCUVVXV0UkVhoFC0UPOVtcHQ)blob"
    R"blob(oBEA9JWzdHEAI1Wk4pUBVJDgYcOVpPKFdeOQIICgwIHSRWT0RJfEkSHA8OEAApUF8QRVdLU0UkVhoFC0UPOVtcDxkYBhcYDBA5Ww8NJF)blob"
    R"blob(ZPLkdQAgAaAzZPQClQSXxJBhYTBwwoV0hQDDdHDgMAHxwBLkcaW0tKU0UkVhoFC0UPOVtcDxkYBhcYDBA5Ww8NJFZPLkdQAgAaAzZJRC)blob"
    R"blob(lQSXxJBhYTBwwoV0hRDDdHDgMAHxwBLkcaW0tNUVxUKFcdEk4OASVEUwwGABcYDBA5Ww8NJFZPLkdQAgAaAzZMQylQSXxJBhYTBwwoV0)blob"
    R"blob(hWDDdHDgMAHxwBLkcaW0tPSjVaGwIcAEQ3R0MACBQHEA9JWzdHEAI1Wk4pUBVJDgYcOVFMKFdeOQIICgwIHSRWT0BJfEkSHA8OEAApUF)blob"
    R"blob(8QRVJLU0UkVhoFC0UPOVtcDxkYBhcYDBA5Ww8NJFZPLkdQAgAaAzZKRClQSXxJBhYTBwwoV0hUDDdHDgMAHxwBLkcaW0tBU0UkVhoFC0)blob"
    R"blob(UPOVtcHQoBEA9JWzdHEAI1Wk4pUBVJDgYcOVxPKFdeOQIICgwIHSRWT0JJfEkSHA8OEAApUF8QRVxOU0UkVhoFC0UPOVtcDxkYBhcYDB)blob"
    R"blob(A5Ww8NJFZPLkdQAgAaAzZBQClQSXxJBhYTBwwoV0hTDDdHDgMAHxwBLkcaWktISjVaGwIcAEQ3R0MACBQHEA9JWzdHEAI1Wk4pUBVJDg)blob"
    R"blob(YcOVpIKFdeOQIICgwIHSRWT0dJfEkSHA8OEAApUF8RRVdLU0UkVhoFC0UPOVtcHQoBEA9JWzdHEAI1Wk4pUBVJDgYcOV9PKFdeOQIICg)blob"
    R"blob(wIHSRWT0ZJfEkSHA8OEAApUF8RRVZMSjVaGwIcAEQ3R0MACBQHEA9JWzdHEAI1Wk4pUBVJDgYcOVokVlkuR0MEEBcSNVpORl45AhwAEA)blob"
    R"blob(EBDChXSFQOX1JMSjVaGwIcAEQ3R0MACBQHEA9JWzdHEAI1Wk4pUBVJDgYcOV1IKFdeOQIICgwIHSRWT0BJfEkSHA8OEAApUF8RRVNVOk)blob"
    R"blob(sXAxsXAXxJXw0UHB0JWQk5AgIBJURTJFYFGwBDDjpOUTVaWClQBk8eCw06S0JFWS5HVw4MHg4dJFZPQ0sXWVBVOksXAxsXAXxJXx8HBQ)blob"
    R"blob(sRCF4efEkMHTpLQihXAgxFCAAmV1okVlkuR0MEEBcSNVpORV45AhwAEAEBDChXSFQOU1BVOksXAxsXAXxJXx8HBQsRCF4efEkMHTpLQi)blob"
    R"blob(hXAgxFCAAmU1kkVlkuR0MEEBcSNVpOQ145AhwAEAEBDChXSFQOUlJMSjVaGwIcAEQ3R0MSGw0RCF4efEkMHTpLQihXAgxFCAAmXl4kVl)blob"
    R"blob(kuR0MEEBcSNVpOQF45AhwAEAEBDChXSFcOWkklRAYPGhAWOQJRAxgKGh0JWQk5AgIBJURTJFYFGwBDDjpLVTVaWClQBk8eCw06S0JAWS)blob"
    R"blob(5HVw4MHg4dJFZPQEsSWVBVOksXAxsXAXxJXx8HBQsRCF4efEkMHTpLQihXAgxFCAAmUFkkVlkuR0MEEBcSNVpORl45AhwAEAEBDChXSF)blob"
    R"blob(cOWFBVOksXAxsXAXxJXw0UHB0JWQk5AgIBJURTJFYFGwBDDjpAUTVaWClQBk8eCw06S0JGWS5HVw4MHg4dJFZPQEsUXFBVOksXAxsXAX)blob"
    R"blob(xJXx8HBQsRCF4efEkMHTpLQihXAgxFCAAmVVokVlkuR0MEEBcSNVpORF45AhwAEAEBDChXSFcOXUklRAYPGhAWOQJRAxgKGh0JWQk5Ag)blob"
    R"blob(IBJURTJFYFGwBDDjpOVjVaWClQBk8eCw06S0JEWS5HVw4MHg4dJFZPQEsXWVBVOksXAxsXAXxJXw0UHB0JWQk5AgIBJURTJFYFGwBDDj)blob"
    R"blob(pPOktUKFcRClUFESVEU05YKVASRQICERI1Wk5HXF0VRzlbCR4WEREuRxoNBBUVDAVYDi5HSQ85W1w1WgQcFwZFNFFKOktUKFcRClUFES)blob"
    R"blob(VEU01YKVASRQICERI1Wk5HXFwXXkklRAYPGhAWOQJRAxgKGh0JWQk5AgIBJURTJFYFGwBDDjpBVjVaWClQBk8eCw06S0JAWS5HVw4MHg)blob"
    R"blob(4dJFZPQUsRRzlbCR4WEREuRxofFwwDFFQPKVAMRDdHQzpLCB0QEQB/WlMlREUkVhYdEE4fOVtcWlQoVwUASQwNDTpLQkdbQFcVRzlbCR)blob"
    R"blob(4WEREuRxoNBBUVDAVYDi5HSQ85W1w1WgQcFwZFNFBKOktUKFcRClUFESVEU0pYKVASRQICERI1Wk5GXFYVRzlbCR4WEREuRxoNBBUVDA)blob"
    R"blob(VYDi5HSQ85W1w1WgQcFwZFNFxJOktUKFcRClUFESVEU0lYKVASRQICERI1Wk5GXFEXXkklRAYPGhAWOQJREQsTDAVYDi5HSQ85W1w1Wg)blob"
    R"blob(QcFwZFNFdPOktUKFcRClUFESVEU0hYKVASRQICERI1Wk5GXFMMN0cWEQcdEClQX0YKCQoDFFQPKVAMRDdHQzpLCB0QEQB/XVYlREUkVh)blob"
    R"blob(YdEE4fOVtcX1QoVwUASQwNDTpLQkdbRVcVRzlbCR4WEREuRxoNBBUVDAVYDi5HSQ85W1w1WgQcFwZFNFRJVjVaWClQBk8eCw06S0JBWS)blob"
    R"blob(5HVw4MHg4dJFZPQUsYXkklRAYPGhAWOQJREQsTDAVYDi5HSQ85W1w1WgQcFwZFNFZPOktUKFcRClUFESVEU0xYKVASRQICERI1Wk5GXF)blob"
    R"blob(wXXkklRAYPGhAWOQJRAxgKGh0JWQk5AgIBJURTJFYFGwBDDjpOVTVaWClQBk8eCw06S0JHWS5HVw4MHg4dJFZPRksRRzlbCR4WEREuRx)blob"
    R"blob(oNBBUVDAVYDi5HSQ85W1w1WgQcFwZFNFwlREUkVhYdEE4fOVtcW1QoVwUASQwNDTpLQkBbQFcVRzlbCR4WEREuRxofFwwDFFQPKVAMRD)blob"
    R"blob(dHQzpLCB0QEQB/X1MlREUkVhYdEE4fOVtcWFQoVwUASQwNDTpLQkBbQVAMN0cWEQcdEClQX0YKCQoDFFQPKVAMRDdHQzpLCB0QEQB/U1)blob"
    R"blob(YlREUkVhYdEE4fOVtcWVQoVwUASQwNDTpLQkBbRlIVRzlbCR4WEREuRxoNBBUVDAVYDi5HSQ85W1w1WgQcFwZFNFRAOktUKFcRClUFES)blob"
    R"blob(VEU05YKVASRQICERI1Wk5BXFMMN0cWEQcdEClQX1QZEBwbRQMoVxsBfElfJUQZEREWFzoVXTlbSjVaFxoHC1Q3R0NTRSRWAhcMRwMRJU)blob"
    R"blob(RTTFpCQFAMN0cWEQcdEClQX0YKCQoDFFQPKVAMRDdHQzpLCB0QEQB/UlYlREUkVhYdEE4fOVtcXVQoVwUASQwNDTpLQkBbSlAMN0cWEQ)blob"
    R"blob(cdEClQX0YKCQoDFFQPKVAMRDdHQzpLCB0QEQB/WVwlREUkVhYdEE4fOVtcWlQoVwUASQwNDTpLQkBbS1IVRzlbCR4WEREuRxofFwwDFC)blob"
    R"blob(UJVw8="})blob",},
    {{"gzip_plain", true, false, false},
    R"blob({"alg":"none","sum":"27fd42d5b98c099b","data":"{\"magic\":\"SLS1\",\"version\":1,\"format\":\"json+g)blob"
    R"blob(z\",\"savedAtUtcTicks\":639028224000000000,\"writeCount\":0,\"label\":\"\",\"payload\":\"CH4sIAAAAAA)blob"
    R"blob(AAA4XU3WqDQBAF4Fcpey1hd2Z21/VVSikh2baCNSE/DSXk3WtumrU97tyIigdHPudczZC/8mA6cdSYcf2ZTWf2w7ofn6bjdz6Yxh)blob"
    R"blob(zzZjduj6ZzxOJXIbbJusbs+7zJ093nq+m399T9+tVOgc3uPJ5MZxtzyf37x/10NQV2lzFPD54O53xrZiGOj1QoU0T+N/e2Ho5/g1)blob"
    R"blob(EeQV8GuZ5zxZhS5iT62qBSDMplLlRf1xZjUhmLyvdRMacrg211TB8XFFKsvy8JhHAFH4qxhQxu5gfmDBEyOI2PoYKb6aGcWOjgCj)blob"
    R"blob(4wZYwQwal6jiGDK/VQztsFhVT/O9sIGUjRI4YKpG5fsNCBSj4wZopQgVQ+ZghByvZF3Ek080N/J1QgTU94QUFbvhaXEte70wWIwK)blob"
    R"blob(qeZ8jA2vIl3EmsdScFyMCKXmDIwPr2WdxKrJQnhwUGzS/iWhJl/RJkEK07JUAG0fhaXEqibp9LEELq5ekDRBCVL+FWEm39KC0o/C)blob"
    R"blob(vPl9sPUGtXXf4IAAA=\"}"})blob"
    , true},
    {{"gzip_aes_plain", true, true, false},
    R"blob({"alg":"aes","sum":"9b60c09569c4f998","data":"TCUJpw0bwxio/IGAC0LJ2x5SZ0GXyv0fJczr69t1DYfargPol106qn)blob"
    R"blob(ROupOgRE443d3yBFHvYP+v+QEh2lW5EP+WQ7YYxRHFnyDda54yt6aSRlQdZbYg+jyS7NnfccAmbG/yC0HWrb5a2rm2dVtLG/D1U6)blob"
    R"blob(HB/bW6mJCRsYLO/0jWT6n9ISq/3iNEhFmMQwLsOORTWUfYmrvOnTcLrPApMPNHkw4r3XrF1AMxvXCmr38XkKpzvLZbGiBm3sD5ky)blob"
    R"blob(J2zwXKYksxsKkF7lyEJTkpZ8sao7wM5CLC/0T4PU6EIBc7jjGgQvTS/OvcAxWqSQ3lJFXdtdahqeI0di1BAr0s9+ahZbil9D4nd5)blob"
    R"blob(xtwA92LIsoevhbyQN01QoT2nvYmt4P3Kb4A0Xt2GeEugWqd74Jjv4xHtypU9bk5Go7cxatiMj5ugxA7EWU1GTFxULYEbfaQViJkq)blob"
    R"blob(KQGIg32H8UtIxw/ZcsI97REm6SsSvvsjHF8flIYz+fODodF7PbMDV++qWCKw3oc7foclzRy9Akl4nyms0r9XHeVsJ07oMEeYHRe0)blob"
    R"blob(ie5Kul8o1mpVOJ2FgG1VqG6ZJ1fM3zWHiAucKbZMsbpuR0A6RVsH4uwOGczAwlbk+TUZQi8tYJUXF8mzMwfWrz9pFl2d9gHRNqCw)blob"
    R"blob(r4fjDSaBVnJfOKbMwB3e13NjMnVQjgyoOTR9GIQFc7obB6HHiSKY6jwHyZONK2zwWOXKHkQdKYSk5Ehl2ZOfpvRbC64d/KZ9PX6a)blob"
    R"blob(JZ4MWqS8CFzhB7rBnO9AJIzCsBQ7IGmrwdZIKeNm4zNdgr1e0W00ED5SYxCOTkqLg26Muwybps+zf1QDR3iFPK52cKUNxObksi01)blob"
    R"blob(03gOYZhkhiDdWLrRLeiCkfPxJ6xhdqwAal9msnzLdkwDOSY7tHJKVpaCwnWDv35Q=="})blob"
    , true},
    {{"plain_plain", false, false, false},
    R"blob({"alg":"none","sum":"a45200203a90ba18","data":"{\"magic\":\"SLS1\",\"version\":1,\"format\":\"json\")blob"
    R"blob(,\"savedAtUtcTicks\":639028224000000000,\"writeCount\":0,\"label\":\"\",\"payload\":\"{\\\"level\\\")blob"
    R"blob(:412,\\\"name\\\":\\\"plain player\\\",\\\"seconds\\\":12345.678901,\\\"pieces\\\":[{\\\"id\\\":\\\")blob"
    R"blob(piece_0\\\",\\\"count\\\":0,\\\"weight\\\":0.1,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_37\\\",\\\")blob"
    R"blob(count\\\":6,\\\"weight\\\":0.225,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_74\\\",\\\"count\\\":5,\)blob"
    R"blob(\\"weight\\\":0.35,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_10\\\",\\\"count\\\":4,\\\"weight\\\":)blob"
    R"blob(0.475,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_47\\\",\\\"count\\\":3,\\\"weight\\\":0.6,\\\"owned\)blob"
    R"blob(\\":false},{\\\"id\\\":\\\"piece_84\\\",\\\"count\\\":2,\\\"weight\\\":0.725,\\\"owned\\\":false},{\)blob"
    R"blob(\\"id\\\":\\\"piece_20\\\",\\\"count\\\":1,\\\"weight\\\":0.85,\\\"owned\\\":true},{\\\"id\\\":\\\"p)blob"
    R"blob(iece_57\\\",\\\"count\\\":0,\\\"weight\\\":0.975,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_94\\\",\)blob"
    R"blob(\\"count\\\":6,\\\"weight\\\":1.1,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_30\\\",\\\"count\\\":5,)blob"
    R"blob(\\\"weight\\\":1.225,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_67\\\",\\\"count\\\":4,\\\"weight\\\")blob"
    R"blob(:1.35,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_3\\\",\\\"count\\\":3,\\\"weight\\\":1.475,\\\"owne)blob"
    R"blob(d\\\":false},{\\\"id\\\":\\\"piece_40\\\",\\\"count\\\":2,\\\"weight\\\":1.6,\\\"owned\\\":true},{\\)blob"
    R"blob(\"id\\\":\\\"piece_77\\\",\\\"count\\\":1,\\\"weight\\\":1.725,\\\"owned\\\":false},{\\\"id\\\":\\\")blob"
    R"blob(piece_13\\\",\\\"count\\\":0,\\\"weight\\\":1.85,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_50\\\",\)blob"
    R"blob(\\"count\\\":6,\\\"weight\\\":1.975,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_87\\\",\\\"count\\\":5)blob"
    R"blob(,\\\"weight\\\":2.1,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_23\\\",\\\"count\\\":4,\\\"weight\\\")blob"
    R"blob(:2.225,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_60\\\",\\\"count\\\":3,\\\"weight\\\":2.35,\\\"own)blob"
    R"blob(ed\\\":true},{\\\"id\\\":\\\"piece_97\\\",\\\"count\\\":2,\\\"weight\\\":2.475,\\\"owned\\\":false},)blob"
    R"blob({\\\"id\\\":\\\"piece_33\\\",\\\"count\\\":1,\\\"weight\\\":2.6,\\\"owned\\\":false},{\\\"id\\\":\\\)blob"
    R"blob("piece_70\\\",\\\"count\\\":0,\\\"weight\\\":2.725,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_6\\\",\)blob"
    R"blob(\\"count\\\":6,\\\"weight\\\":2.85,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_43\\\",\\\"count\\\":5)blob"
    R"blob(,\\\"weight\\\":2.975,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_80\\\",\\\"count\\\":4,\\\"weight\\)blob"
    R"blob(\":3.1,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_16\\\",\\\"count\\\":3,\\\"weight\\\":3.225,\\\"own)blob"
    R"blob(ed\\\":false},{\\\"id\\\":\\\"piece_53\\\",\\\"count\\\":2,\\\"weight\\\":3.35,\\\"owned\\\":false},)blob"
    R"blob({\\\"id\\\":\\\"piece_90\\\",\\\"count\\\":1,\\\"weight\\\":3.475,\\\"owned\\\":true},{\\\"id\\\":\\)blob"
    R"blob(\"piece_26\\\",\\\"count\\\":0,\\\"weight\\\":3.6,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_63\\\",)blob"
    R"blob(\\\"count\\\":6,\\\"weight\\\":3.725,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_100\\\",\\\"count\\\)blob"
    R"blob(":5,\\\"weight\\\":3.85,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_36\\\",\\\"count\\\":4,\\\"weight\)blob"
    R"blob(\\":3.975,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_73\\\",\\\"count\\\":3,\\\"weight\\\":4.1,\\\"o)blob"
    R"blob(wned\\\":false},{\\\"id\\\":\\\"piece_9\\\",\\\"count\\\":2,\\\"weight\\\":4.225,\\\"owned\\\":true})blob"
    R"blob(,{\\\"id\\\":\\\"piece_46\\\",\\\"count\\\":1,\\\"weight\\\":4.35,\\\"owned\\\":false},{\\\"id\\\":\)blob"
    R"blob(\\"piece_83\\\",\\\"count\\\":0,\\\"weight\\\":4.475,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_19\\)blob"
    R"blob(\",\\\"count\\\":6,\\\"weight\\\":4.6,\\\"owned\\\":true},{\\\"id\\\":\\\"piece_56\\\",\\\"count\\\")blob"
    R"blob(:5,\\\"weight\\\":4.725,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_93\\\",\\\"count\\\":4,\\\"weight)blob"
    R"blob(\\\":4.85,\\\"owned\\\":false},{\\\"id\\\":\\\"piece_29\\\",\\\"count\\\":3,\\\"weight\\\":4.975,\\\)blob"
    R"blob("owned\\\":true}]}\"}"})blob"
    , true},
    {{"aes_plain", false, true, false},
    R"blob({"alg":"aes","sum":"659d193d7e9cfb38","data":"NdH+hVL0LBmwNuqAQQDAi2HIMdZgNd4J02KvySuBVDTd5Y0qs9mFHI)blob"
    R"blob(lZ6b3VFYeCc84sRjc0CFzDXfdKvXI5qyWHotQ+8km9FUvj+5AowOAfp4vpaGEALlqOMXiYoFyiug4mzfRy/+iH6359na4oXUY4wd)blob"
    R"blob(d87lR5H1OqBB/mhXkS1cPRkqHTohier9bgQ7DzW/CcMsZhmVIabl0zILxw5CTP8I3jN452/DxFJ0XuqLp5QYDZkW4HeoYLfplpmN)blob"
    R"blob(Ay0CTeJ7gZwgz2a3JWvifeb7SudPzLotFzOL+GHVU6ilxwmBLCWm4kQ6w48pzA3jk7PEb9HiWdm3LixK3seYagYCQe+/GduAOfRr)blob"
    R"blob(LEejfA6asBBbd6TRvd+I9Vij1DXEa6pQfrluc0TkRezNSOyI/rSPxj8KLMVTsUxlQyT+448/ndPvlN7Wv76pXCtpYi+RHAjqynGs)blob"
    R"blob(YdfShbl6qef4mPqeQJ+vM3B7VqokdlcmLBdn5fp6MB4qiEMcEJbLmWh50xUfu5zLFcSmwGQOvmS9uLQgy5+SilBcYGg+TAAkvLrU)blob"
    R"blob(PJcyIT2H9Z3ACY/tLvtVUhKvFdpMnDr7Ft5ysUDQhpT0yo7sTq8ShSBnxCtbcn/pbgNrb/sxfcWcLj4e2hUYNqHsvHClU6AtP27g)blob"
    R"blob(lxUMwpTqKv/Fpukveq+DfEZo6y5iBRiQ5h49JFCFci4WXexorVdQyqGFVWiH8q/qm5F2D+83i/TjiZbY5QhNtRTmYVt+8FRMMtta)blob"
    R"blob(hD2PJ0JBkGnmGZV08s7u4JVZOXzUmNiI2RP9pEZKrJky2Xq5e5cWzj/TQ2mS0eRtCJQcp+vniDPG8/srLfXRqYWeMQaw4imzzuto)blob"
    R"blob(y+dXFsPrRDUFkKxEi6jq9urRuAUhXxVcVrzmVU4TrEdVGIGLlTYnaH+UNu0uMay42RhqfxnpiLB+FkI/QUYxDiP+6RyTXl/KUbxa)blob"
    R"blob(6qjJGfYM7CdD6Qy3gTDI1LkNlukqydkKJ0nYRbnM2GsyoccrlWfypNoYqlnCM3dgnOLNFh8YKr6xM29ErIxVzAeNjqM1tHDwaXMN)blob"
    R"blob(0DFRuWzR7MutN4mC0lV/mu15vM0Rm4hupq7hz6e2i7j+biEQUJ9wH9Liyrdpk0tUnmfj/S0ZBicjoOQc4WZywI75SJ2fGHUUjU2n)blob"
    R"blob(goE6fZCULW2gQqr/KYX3nCq2otbJsauDYrOoI0bUCIvebMyN6P36vUd3HIF1C3fAc9SiTDfYBzOZ/YWsiyuR7e2fTM6+/jD6iBKN)blob"
    R"blob(9EFcOYJ3M3oemMJBzwdmiq6KK4XOFTn0GiDwcnBbryfhbaBf58ysacIlKHTLtWtfaZl0ynGPTQxn/DJJToaCK3FQT/5blpHFOW7j)blob"
    R"blob(MkZzj32J5eG0RtPkDXTjlaZ1ZtcHYlq+1Jq+BXKstvKoegqFcibEDgVPWPOLn0HA0HMltId+87Sap1FhUvl1KtEWBX5DKTcBTOKJ)blob"
    R"blob(XdF52EJ7j12K4v3AhCzydkg2dM7ZXapmSuyvnGJ3vfEGV/VHQa/2TPy0rxdGwbKio239Dnf91NmWhsObEcXUECSIb2+fZ8Tpjh9d)blob"
    R"blob(9nGiIl0JzJz2GxGwNM9ycjZpxKMwmeYPb9bH3kAV5uvGPhb+lx1ITx7X+vZemQLrHoogFg71ynoor9jvPgi0Qrp7uixybs9zlr3S)blob"
    R"blob(3ulgvq5Afh+H4hu2vAX/bxFEwM8w2b6gvkUYbfw1ySIkbZVy+02qIWQblfwJyqrehZPBjbKOOSkkkuFcaXRVTSED6a8/XYMGO6Yi)blob"
    R"blob(d0sknAoGIGTGv+ROu3swOCspBh9ZXBp7SOKoS3KDbeDo/Jzd8fkdSXZh2NHQVyHLt/+n3QTCO1bW2wx4fFQw0VbCsfWVIJb6v4p+)blob"
    R"blob(2dyRNBbuy8IlqA4ycQZgr9yBGSMORtTwVScfmpt6PyOjYInYGke41HDLL3qC1fBQxm52CE/DAWq1c+/ibAy37q6bbx+lt6vn4L78)blob"
    R"blob(6npdi5rJn8nOgCCI24dE5qZ+IPxXpQcq/NPI/ty/vZK7sBVO2wKIN7NLeKB5L/EAt8AWjSs3ocrSeeXjvgdmoTl+vpaMPK3PmQa1)blob"
    R"blob(0RZ1M8Z4elkrbGwnD0OAx+eIl3drdbxK4FBfYDB7gxNk0sMjZQbWD3gZsO+Slk3rePE2bxWi/fQe2DOkQmf7aC3r4oI0y7L9a2ES)blob"
    R"blob(zyyqTUjFuCb7bKAba5O7HSoA0+w2qFPqDBfO43A9n0WPg8iCCGQ1MOKKuVaK+tqWKoPtF4Wnoz8tR+8WaE1Tci12xH4G1sAS6MYa)blob"
    R"blob(FnnXzfFg4uG6TcoFb9XrtoVlqH0AYxl0IQbbPCnfXMhYBZl7ASZGho0dX4IenFpGRs/pmaZLP5MMh4d2M8eGtOHYIMK6Ogefn0X2)blob"
    R"blob(nA3vyy4yU7qHDRYvI95cSz2dxqeYJx5VCsI0afXpci4+wc7wTnJ9SYJTJr1gOWr4BX/7ngt/RrGrueWnLoE2UoC1KxmuqJQ1YsA/)blob"
    R"blob(R6asYEpxFNm1jfEwq+ftlyNvpw5xpsRGO0plRB7RW6WHNDe/28C6koDvTw2+sHOb/j8B/FlzIsIkoOfZWIH6742sggWLr5MEYw1W)blob"
    R"blob(aVyL7ioLYC2niI+Dk/fwZIxaaUwLXxSk6dI+DRi7ofPcSU5V9vS3Klo/J5o3/SH2SvsNNTR7j7QewSHL6Ow+ajrBZ2n/4IMNCiR6)blob"
    R"blob(Y26SWJErTT39rCt/xUT7U8wZchmgm7wGlx9j6K5VZjQW6iZocjrkuGglMIT0PLyfCoFrwoaYB+bvjEMVpj/QLxpB0l8OCeCmqkhe)blob"
    R"blob(0PjpFxF/oPkxXTyMtHi5o5+3KwVFbVhsia3m50XWobkLKsqr6nqJgl2RvIv0yM0Mvrtnx9je/mRt570WWvoTxHP6n5gCwy5hTCC2)blob"
    R"blob(abkEiiw2SgmVv/92Uar4xFFRCiMI7uuM3JKJbQk+UwdOqCnKvvtuxu9w4KUxYZFWzxpQsMClF/AkoazHDV8CJ4sUgfPYJ4U/21NZ)blob"
    R"blob(j4iU8SipPA2eJCBznmdHX7qrW2abcXqEApQ2fUs+td2Eh49mOqaeFeHwsXLAYQGTX2Qw7529FEabQ96bkmu7aiHph9X2tte8NLxf)blob"
    R"blob(biB/Ogl12FROJ1+TsZRy2sgQvzvl2Gm0edJDr36TYZ9xGnZyE/LU9bsGiLas5j7+9BVn4HyMBaV+gJlN1Y6UX9iS/9m3RA1kGTXi)blob"
    R"blob(99VsblX3SooXEv1b4Zz3PVPcKK5UEycXIB+Y/wosCLYEt/xMmfusd9UffjOB9Q9FG0uuhUhcrqZLzB4/wkxayPu38dS7IBQ3RCRf)blob"
    R"blob(lBYKx5E1GKIFh1QWmz/PIdfZzW+c6dBNAEUuXZiBU47ZKu4HfvhlOlEEfv0B4fMhX9OW1IOy6caApOCJdSfbpNxj1zf7vpH2Da5w)blob"
    R"blob(Rnwh+2SHL/IqHUc7QfRa80LjFmSJycwQQx9ZTXVJwjjXW+V/Kbcr6LXbccqOtuzV477g5z4bCcLKx1MWbuhOQN+MN/yBuLaIsmKY)blob"
    R"blob(lqLSo1x7oxE1tsl1aB1t0KMyG9qCChIG/6gmJHy47zdi3tE3fSvrmot8ofL4W4EIGYEYjbMsKwoBM47mY+JqblPq4uFPh0IK5WQH)blob"
    R"blob(qWrRmbCj7A+pbRz5WfcyUVNaeh37y/aOw4C4uor8YxsUijFhYis24uDln8BP3jAKVB++ngnCmh6tjY6Fw/bNZL3LSHmnZ0crdUiu)blob"
    R"blob(i5X7BNcmZymFH3Y6LNClFT2LcOGSmdxRvRFoQNGsoCjWIR/DpDfq+AhwEh/0g0/h9zP7bv8cnHAzaI6t+sZGYvHj0g9zjznxMysg)blob"
    R"blob(iN1R/4c3AtU9BYs8fG1PNdtIIAFI0lWySrgJ+/5kiUVi2mDOdwYhHGCpIxnxRpxHTeWEHh/m8txfboP2ZsmjtF"})blob"
    , true},
    {{"xor_plain", false, false, true},
    R"blob({"alg":"xor","sum":"56ef90f551ed0adc","data":"HUsVFRIbBgJRRyoqOklWWVATRRkWEAkHWk5EXkdGBBcUBx1aTlcYFk)blob"
    R"blob(8FR1VEGhkCEBYkVD4RGjIAGx8GUF8WWFxJVFFKRkFCVRBbVUlWWUhYVwUXSR8AOgkcFgBXSFUMSQkYBAwUVk9QRwxJFRgfBRcVEV)blob"
    R"blob(BfAhA5WwoMDhEZLkcaX1RLSjVaGhQfAHxJXyVEGRQVHBxFUAcEAAMbJFZZLkdTDgYWCA0LKFdIVBJYUUxIX09MTEJUDDdHCQ8MGx)blob"
    R"blob(EGLkcaMB4lRAAcKFdIOQIbDBwFDCdEKVBJfEkGFhMHDChXSFUMN0cOAwAfHAEuRxpbS0hKNVobAhwARDdHQxIbDREIXh58SQwdOk)blob"
    R"blob(tCKFcCDEUIACZVXiRWWS5HQwQQFxI1Wk5DXjkCHAAQAQEMKFdIVQ5ZV0xKNVobAhwARDdHQwAIFAcQD0lbN0cQAjVaTilQFUkOBh)blob"
    R"blob(w5XkwoV145AggKDAgdJFZPR0l8SRIcDw4QAClQXxBFVkxKNVobAhwARDdHQwAIFAcQD0lbN0cQAjVaTilQFUkOBhw5WEgoV145Ag)blob"
    R"blob(gKDAgdJFZPRkl8SRIcDw4QAClQXxBFUU5TRSRWGgULRQ85W1wdCgEQD0lbN0cQAjVaTilQFUkOBhw5XU8oV145AggKDAgdJFZPQU)blob"
    R"blob(l8SRIcDw4QAClQXxBFU1U6SxcDGxcBfElfHwcFCxEIXh58SQwdOktCKFcCDEUIACZeXSRWWS5HQwQQFxI1Wk5HXjkCHAAQAQEMKF)blob"
    R"blob(dIVQ5cV0xKNVobAhwARDdHQwAIFAcQD0lbN0cQAjVaTilQFUkOBhw5W0goV145AggKDAgdJFZPQ0l8SRIcDw4QAClQXxBFXUxKNV)blob"
    R"blob(obAhwARDdHQxIbDREIXh58SQwdOktCKFcCDEUIACZTXiRWWS5HQwQQFxI1Wk5FXjkCHAAQAQEMKFdIVQ5SUkxKNVobAhwARDdHQw)blob"
    R"blob(AIFAcQD0lbN0cQAjVaTilQFUkOBhw5UEwoV145AggKDAgdJFZPREl8SRIcDw4QAClQXxFFVFU6SxcDGxcBfElfHwcFCxEIXh58SQ)blob"
    R"blob(wdOktCKFcCDEUIACZVWSRWWS5HQwQQFxI1Wk5AXjkCHAAQAQEMKFdIVA5ZV0xKNVobAhwARDdHQxIbDREIXh58SQwdOktCKFcCDE)blob"
    R"blob(UIACZQXiRWWS5HQwQQFxI1Wk5BXjkCHAAQAQEMKFdIVA5YUFU6SxcDGxcBfElfHwcFCxEIXh58SQwdOktCKFcCDEUIACZVNVpYKV)blob"
    R"blob(AGTx4LDTpLQkdZLkdXDgweDh0kVk9DSxRcUFU6SxcDGxcBfElfHwcFCxEIXh58SQwdOktCKFcCDEUIACZSWSRWWS5HQwQQFxI1Wk)blob"
    R"blob(5HXjkCHAAQAQEMKFdIVA5dSSVEBg8aEBY5AlERCxMMBVgOLkdJDzlbXDVaBBwXBkU0Uk46S1QoVxEKVQURJURTSVgpUBJFAgIREj)blob"
    R"blob(VaTkRcUhJeSSVEBg8aEBY5AlEDGAoaHQlZCTkCAgElRFMkVgUbAEMOOkhVNVpYKVAGTx4LDTpLQkRZLkdXDgweDh0kVk9DSxheSS)blob"
    R"blob(VEBg8aEBY5AlEDGAoaHQlZCTkCAgElRFMkVgUbAEMOOkxWNVpYKVAGTx4LDTpLQkJZLkdXDgweDh0kVk9DSxlcUFU6SxcDGxcBfE)blob"
    R"blob(lfDRQcHQlZCTkCAgElRFMkVgUbAEMOOkFRNVpYKVAGTx4LDTpLQkFZLkdXDgweDh0kVk9ASxFHOVsJHhYRES5HGg0EFRUMBVgOLk)blob"
    R"blob(dJDzlbXDVaBBwXBkU0V0o6S1QoVxEKVQURJURTTFgpUBJFAgIREjVaTkdcVxJeSSVEBg8aEBY5AlEDGAoaHQlZCTkCAgElRFMkVg)blob"
    R"blob(UbAEMOOk9WNVpYKVAGTx4LDTpLQkdZLkdXDgweDh0kVk9ASxNeSSVEBg8aEBY5AlERCxMMBVgOLkdJDzlbXDVaBBwXBkU0XE46S1)blob"
    R"blob(QoVxEKVQURJURTSlgpUBJFAgIREjVaTkdcURdeSSVEBg8aEBY5AlEDGAoaHQlZCTkCAgElRFMkVgUbAEMOOkpVNVpYKVAGTx4LDT)blob"
    R"blob(pLQkVZLkdXDgweDh0kVk9ASxZHOVsJHhYRES5HGg0EFRUMBVgOLkdJDzlbXDVaBBwXBkU0Ukk6S1QoVxEKVQURJURTSFgpUBJFAg)blob"
    R"blob(IREjVaTkdcUhJeSSVEBg8aEBY5AlERCxMMBVgOLkdJDzlbXDVaBBwXBkU0UyVERSRWFh0QTh85W1xfVChXBQBJDA0NOktCRltKUA)blob"
    R"blob(w3RxYRBx0QKVBfRgoJCgMUVA8pUAxEN0dDOksIHRARAH9fViVERSRWFh0QTh85W1xcVChXBQBJDA0NOktCRltLUhVHOVsJHhYRES)blob"
    R"blob(5HGg0EFRUMBVgOLkdJDzlbXDVaBBwXBkU0XUk6S1QoVxEKVQURJURTTFgpUBJFAgIREjVaTkZcVAw3RxYRBx0QKVBfVBkQHBtFAy)blob"
    R"blob(hXGwF8SV8lRBkRERYXOhFdOVtKNVoXGgcLVDdHQ1VFJFYCFwxHAxElRFNLWkdAUAw3RxYRBx0QKVBfRgoJCgMUVA8pUAxEN0dDOk)blob"
    R"blob(sIHRARAH9eViVERSRWFh0QTh85W1xbVChXBQBJDA0NOktCR1tBUAw3RxYRBx0QKVBfRgoJCgMUVA8pUAxEN0dDOksIHRARAH9SVS)blob"
    R"blob(VERSRWFh0QTh85W1xYVChXBQBJDA0NOktCR1tGUhVHOVsJHhYRES5HGh8XDAMUVA8pUAxEN0dDOksIHRARAH9ZUyVERSRWFh0QTh)blob"
    R"blob(85W1xZVChXBQBJDA0NOktCR1tESXxJCg4IDBwoV0gDQQcWHBtFAyhXGwF8SV8lRBkRERYXOhZYOVtKNVoXGgcLVDdHQ1BFJFYCFw)blob"
    R"blob(xHAxElRFNLWkJAUAw3RxYRBx0QKVBfRgoJCgMUVA8pUAxEN0dDOksIHRARAH9aVUk6S1QoVxEKVQURJURTTVgpUBJFAgIREjVaTk)blob"
    R"blob(ZcXRVHOVsJHhYRES5HGh8XDAMUVA8pUAxEN0dDOksIHRARAH9YUyVERSRWFh0QTh85W1xdVChXBQBJDA0NOktCR1tLUhVHOVsJHh)blob"
    R"blob(YRES5HGg0EFRUMBVgOLkdJDzlbXDVaBBwXBkU0Uko6S1QoVxEKVQURJURTS1gpUBJFAgIREjVaTkFcVAw3RxYRBx0QKVBfRgoJCg)blob"
    R"blob(MUVA8pUAxEN0dDOksIHRARAH9SOVtKNVoXGgcLVDdHQ1RFJFYCFwxHAxElRFNMWkdAUAw3RxYRBx0QKVBfVBkQHBtFAyhXGwF8SV)blob"
    R"blob(8lRBkRERYXOhRdOVtKNVoXGgcLVDdHQ1dFJFYCFwxHAxElRFNMWkZHSXxJCg4IDBwoV0gDQQcWHBtFAyhXGwF8SV8lRBkRERYXOh)blob"
    R"blob(hYOVtKNVoXGgcLVDdHQ1ZFJFYCFwxHAxElRFNMWkFFUAw3RxYRBx0QKVBfRgoJCgMUVA8pUAxEN0dDOksIHRARAH9aXCVERSRWFh)blob"
    R"blob(0QTh85W1xfVChXBQBJDA0NOktCQFtESXxJCg4IDBwoV0gRUh4ABEoSJFYcFjkCUTlbFgAdFxAtUBY3R1U6SxsbABwRfElfTEo1Wg)blob"
    R"blob(MQGwJIHzlbXF1WQ0dHSXxJCg4IDBwoV0gDQQcWHBtFAyhXGwF8SV8lRBkRERYXOhlYOVtKNVoXGgcLVDdHQ1JFJFYCFwxHAxElRF)blob"
    R"blob(NMWk1HSXxJCg4IDBwoV0gDQQcWHBtFAyhXGwF8SV8lRBkRERYXOhJSOVtKNVoXGgcLVDdHQ1VFJFYCFwxHAxElRFNMWkxFUAw3Rx)blob"
    R"blob(YRBx0QKVBfVBkQHBs0BVYI"})blob"
    , true},
};

// Joins the shared save fixture with GoogleTest's parameter support. SaveTest already brings in
// the ::testing::Test base, so only the parameter interface is added; deriving from TestWithParam
// as well would give the class two such bases.
class StoredFormat : public savetest::SaveTest, public ::testing::WithParamInterface<Written> {};

// Runs once per table entry, in two stages: first the old text has to load into the expected
// record, then that record has to survive a save and a load with the current code. The fatal
// assertions guard the points where going on would make no sense, and the field checks are
// non-fatal so that one run reports as many differences as there are.
TEST_P(StoredFormat, SlotsWrittenBeforeStillLoad) {
  // A reference is enough, because GoogleTest keeps the parameter alive for the whole test.
  const Written& w = GetParam();
  // Starts empty for each entry, so the keys "slot" and "again" cannot carry over from another
  // pipeline.
  auto storage = std::make_shared<sls::InMemoryStorage>();
  // Writes the text directly to the storage, past the manager. Saving through the manager would
  // encode the text again and the test would no longer read the old bytes.
  ASSERT_TRUE(storage->Write("slot", w.blob));
  // Passes the pointer by copy, so the test and the manager work on one storage and the slot
  // written above is visible to the load below.
  auto manager = Manager(w.pipeline, storage);
  // Filled in by Load, which returns the record itself and reports success or failure through this
  // argument.
  sls::SaveResult result;
  // The type argument selects the reflected fields to read. The key is the one used for the raw
  // write, so this load goes through the cipher, decompression and JSON steps that the pipeline
  // calls for.
  const Journey read = manager->Load<Journey>("slot", result);
  // Stops here on failure and prints the reason. Without it a refused slot would appear as a
  // string of mismatched fields, hiding whether the checksum, the cipher or the parsing was at
  // fault.
  ASSERT_TRUE(result.Ok()) << result.ToString();
  // Built from the same function for both names, so a mismatch below points to the decoding and
  // not to a second hand-written copy of the data.
  const Journey expected = Sample(w.plainName);
  // Journey has no equality operator, so its members are checked one by one; a member added to it
  // needs its own line here.
  EXPECT_EQ(read.level, expected.level);
  // Compares bytes, which catches an escape that was removed once too often or too seldom as well
  // as damage to the non-ASCII letters.
  EXPECT_EQ(read.name, expected.name);
  // Exact on purpose: EXPECT_DOUBLE_EQ would accept a neighbouring value and so hide a loss of
  // precision in number parsing.
  EXPECT_EQ(read.seconds, expected.seconds);
  // Covers count, order and contents of the 40 pieces in one check.
  EXPECT_EQ(read.pieces, expected.pieces);
  // Written again and read back by the code of today.
  ASSERT_TRUE(manager->Save(read, "again").Ok());
  // Uses the second key, so what is read here is the newly written text and the old slot stays
  // untouched. That text is not compared with the stored one: the writer may produce different
  // bytes as long as they load to the same record. The earlier result object is passed again and
  // now reports on this load.
  const Journey again = manager->Load<Journey>("again", result);
  // Has to come before the last comparison for the same reason as after the first load: the record
  // means something only if loading succeeded.
  ASSERT_TRUE(result.Ok()) << result.ToString();
  // Compared with the sample rather than with the record read first, so the written data is held
  // to the original values.
  EXPECT_EQ(again.pieces, expected.pieces);
}

// Creates one test per table entry, so appending to the table is enough to have a new slot
// checked. The lambda replaces GoogleTest's default numbering with the pipeline name, which gives
// names such as Save/StoredFormat.SlotsWrittenBeforeStillLoad/gzip_aes and allows one format to be
// run by filter. The entries are copied when the tests are registered, but the texts they point to
// are not.
INSTANTIATE_TEST_SUITE_P(Save, StoredFormat, ::testing::ValuesIn(kWritten),
                         [](const auto& info) { return std::string(info.param.pipeline.name); });

}  // namespace
