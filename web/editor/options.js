// The page's create options: the "c" parameter of the address is the base64 of the UTF-16LE
// bytes of a compact JSON object. The host writes the base64 text unescaped, so "+" is a base64
// digit here, never a space.

// The options object of a query text such as location.search ("?c=..."); {} when "c" is
// missing, is not base64 of an even number of bytes, or does not hold a JSON object.
export function readOptions(search) {
  const encoded = parameter(typeof search === 'string' ? search : '', 'c');
  if (encoded === null) return {};
  try {
    const bytes = atob(encoded);
    if (bytes.length % 2 !== 0) return {};
    const units = new Array(bytes.length / 2);
    for (let i = 0; i < units.length; i++) {
      units[i] = bytes.charCodeAt(2 * i) | (bytes.charCodeAt(2 * i + 1) << 8);
    }
    let text = '';
    for (let i = 0; i < units.length; i += 8192) {
      text += String.fromCharCode.apply(null, units.slice(i, i + 8192));
    }
    const options = JSON.parse(text);
    return options !== null && typeof options === 'object' && !Array.isArray(options) ? options : {};
  } catch {
    return {};
  }
}

// The raw value of the first parameter of that name; percent escapes are decoded, "+" is kept.
function parameter(search, name) {
  const query = search.startsWith('?') ? search.slice(1) : search;
  for (const part of query.split('&')) {
    const equals = part.indexOf('=');
    if (equals < 0 || part.slice(0, equals) !== name) continue;
    const value = part.slice(equals + 1);
    try {
      return decodeURIComponent(value);
    } catch {
      return null;
    }
  }
  return null;
}
