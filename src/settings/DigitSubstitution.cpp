// Digit substitution of the user's locale and the shaping of displayed numbers. The locale's
// two values live in this process: the program shapes its own displayed numbers.
#include "settings/DigitSubstitution.h"

#include <cstdlib>
#include <map>

#include "foundation/Log.h"
#include "fw/core/Text.h"
#include "settings/SettingKeysLocale.h"

namespace {

constexpr const char* kScope = "DiagramUtil::SetDigitSubstitution";
constexpr const wchar_t* kWestern = L"0123456789";
constexpr unsigned kEnglishUs = 1033;

struct LocaleDigits {
  int code;
  std::wstring digits;
};

struct KnownLocale {
  const char* name;
  unsigned id;
  int code;
  const wchar_t* digits;
};

constexpr const wchar_t* kArabicIndic =
    L"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669";
constexpr const wchar_t* kPersian = L"\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9";

// The code and the digits are independent: hi_IN and th_TH have native digits but code 1, so
// GetNativeDigits reports them while ShapeDigits leaves numbers as they are.
constexpr KnownLocale kLocales[] = {
    {"en_US", 1033, 1, kWestern},
    {"en_GB", 2057, 1, kWestern},
    {"de_DE", 1031, 1, kWestern},
    {"fr_FR", 1036, 1, kWestern},
    {"es_ES", 3082, 1, kWestern},
    {"ar_SA", 1025, 0, kArabicIndic},
    {"ar_EG", 3073, 0, kArabicIndic},
    {"fa_IR", 1065, 0, kPersian},
    {"ur_PK", 1056, 0, kPersian},
    {"hi_IN", 1081, 1, L"\u0966\u0967\u0968\u0969\u096A\u096B\u096C\u096D\u096E\u096F"},
    {"th_TH", 1054, 1, L"\u0E50\u0E51\u0E52\u0E53\u0E54\u0E55\u0E56\u0E57\u0E58\u0E59"},
};

// The first variable that is set and not empty decides, even when kLocales does not know its
// locale. Encoding and modifier are cut off: "ar_EG.UTF-8" gives "ar_EG" and "C.UTF-8" gives "C".
std::string UserLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      std::string name(value);
      return name.substr(0, name.find_first_of(".@"));
    }
  }
  return "C";
}

const KnownLocale* FindLocale(unsigned id) {
  for (const KnownLocale& locale : kLocales) {
    if (locale.id == id) return &locale;
  }
  return nullptr;
}

// The values in use per locale, starting as the locale's own.
LocaleDigits& Current(unsigned id) {
  // The map's elements do not move, so a reference returned here stays valid while other locales
  // are added. Id 0, missing from kLocales, gets code 1 and Western digits, with which ShapeDigits
  // changes nothing.
  static std::map<unsigned, LocaleDigits> values;
  auto it = values.find(id);
  if (it == values.end()) {
    const KnownLocale* locale = FindLocale(id);
    it = values
             .emplace(id,
                      LocaleDigits{locale ? locale->code : 1, locale ? locale->digits : kWestern})
             .first;
  }
  return it->second;
}

// U+00D7 and U+00F7, the multiplication and division signs, lie among the accented Latin letters
// and must not end a native context.
bool IsLatinLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
         (c >= 0xC0 && c < 0x250 && c != 0xD7 && c != 0xF7);
}

// Letters of other scripts, judged without the C library's locale: anything from the Greek
// block on except general punctuation.
bool IsOtherScriptLetter(wchar_t c) { return c >= 0x370 && !(c >= 0x2000 && c <= 0x206F); }

void LogWrite(const std::wstring& key, const std::wstring& value) {
  KLOG(Log::kInf, kScope, "Writing " << key << "=" << value << " in the .ini file");
}

// The two values are applied separately: a code outside 0 to 2 leaves the old code, but valid
// digits are still taken and the result is false. The length test keeps ten characters in place,
// which ShapeDigits indexes by digit value.
bool Apply(unsigned id, int code, const std::wstring& digits) {
  LocaleDigits& current = Current(id);
  bool ok = code >= 0 && code <= 2;
  if (ok) {
    current.code = code;
    KLOG(Log::kInf, kScope, "Success: Setting digit substitution code to:" << code);
  } else {
    KLOG(Log::kErr, kScope, "Failed: Setting digit substitution code to:" << code);
  }
  if (digits.size() != 10) {
    KLOG(Log::kErr, kScope, "Failed: Setting native digits to: " << digits);
    return false;
  }
  current.digits = digits;
  KLOG(Log::kInf, kScope, "Success: Setting native digits to: " << digits);
  return ok;
}

}  // namespace

namespace DiagramUtil {

unsigned GetUserLocaleId() {
  const std::string name = UserLocaleName();
  if (name == "C" || name == "POSIX") return kEnglishUs;
  // Whole names are compared, so a bare "ar" or an unlisted "en_AU" gives 0.
  for (const KnownLocale& locale : kLocales) {
    if (name == locale.name) return locale.id;
  }
  return 0;
}

bool IsLocaleDigitSubstitutionSet() {
  const unsigned id = GetUserLocaleId();
  if (id == 0) return true;
  return setting::kDigitSubstitutionSet.Get(std::to_wstring(id)) != 0;
}

bool SetDigitSubstitution(int mode) {
  const unsigned id = GetUserLocaleId();
  if (id == kEnglishUs) return true;
  if (id == 0) {
    KLOG(Log::kErr, kScope, "Failed: Unable to get locale info");
    return false;
  }
  const std::wstring number = std::to_wstring(id);
  const std::wstring setKey = setting::kDigitSubstitutionSet.Key(number);
  const std::wstring codeKey = setting::kDigitSubstitutionCode.Key(number);
  const std::wstring digitsKey = setting::kDigitSubstitutionDigits.Key(number);
  // Modes 1 and 3 keep these two values: code 2 replaces an ASCII digit by the entry of kWestern
  // at its own index, which is the same digit, so numbers show as 0 to 9.
  int code = 2;
  std::wstring digits = kWestern;
  switch (mode) {
    case 1: {
      // For ar_SA in its starting state this stores code 0 and the Arabic-Indic digits, which mode
      // 2 reads back. Apply changes the values in use only after the switch.
      const LocaleDigits before = Current(id);
      static_cast<void>(setting::kDigitSubstitutionSet.Set(number, 1));
      LogWrite(setKey, L"1");
      static_cast<void>(setting::kDigitSubstitutionCode.Set(number, before.code));
      LogWrite(codeKey, std::to_wstring(before.code));
      static_cast<void>(setting::kDigitSubstitutionDigits.Set(number, before.digits));
      LogWrite(digitsKey, before.digits);
      break;
    }
    case 2:
      static_cast<void>(setting::kDigitSubstitutionSet.Set(number, 0));
      LogWrite(setKey, L"0");
      // The profile's values are not checked here; Apply refuses a code out of range or digits of
      // another length.
      code = setting::kDigitSubstitutionCode.Get(number);
      KLOG(Log::kInf, kScope, "Reading " << codeKey << "=" << code << " in the .ini file");
      digits = setting::kDigitSubstitutionDigits.Get(number);
      KLOG(Log::kInf, kScope, "Reading " << digitsKey << "=" << digits << " in the .ini file");
      break;
    case 3:
      // A new process starts from the locale's own values in Current, so an option stored as on
      // has to be applied again.
      if (!IsLocaleDigitSubstitutionSet()) return true;
      break;
    default:
      KLOG(Log::kInf, kScope,
           "Failed: Setting digit substitution code - Invalid DigitSubType: " << mode);
      return false;
  }
  return Apply(id, code, digits);
}

int GetDigitSubstitutionCode() { return Current(GetUserLocaleId()).code; }

std::wstring GetNativeDigits() { return Current(GetUserLocaleId()).digits; }

std::wstring ShapeDigits(std::wstring_view text) {
  const LocaleDigits& current = Current(GetUserLocaleId());
  std::wstring out(text);
  if (current.code == 1 || current.digits.size() != 10) return out;
  // Under code 0 a number before the first letter keeps its ASCII digits. For ar_SA "A 12" stays
  // as it is, while 12 after an Arabic letter becomes U+0661 U+0662; blanks and ASCII punctuation
  // leave the context unchanged.
  bool nativeContext = false;
  for (wchar_t& c : out) {
    if (c >= L'0' && c <= L'9') {
      if (current.code == 2 || nativeContext) c = current.digits[c - L'0'];
    } else if (IsLatinLetter(c)) {
      nativeContext = false;
    } else if (IsOtherScriptLetter(c)) {
      nativeContext = true;
    }
  }
  return out;
}

}  // namespace DiagramUtil
