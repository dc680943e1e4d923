// The safe form of a diagram: what could run code or reach outside the document is taken out of
// an SVG tree in place. Used on load, on paste and on every store.
//
// Contract of cleanSvg(root) → the number of removals (each element, attribute, CSS declaration
// or CSS rule taken out counts one):
//  - Elements removed with everything inside them: "script" and "foreignObject" (any namespace),
//    every element in the XHTML namespace (outside foreignObject such elements only serve to
//    load or run something), and the animation elements ("set", "animate", "animateColor",
//    "animateMotion", "animateTransform") that target "href", a "style" or an event attribute,
//    or whose values reach outside the document.
//  - Attributes removed: every attribute whose local name begins with "on" (any case, any
//    prefix); every "href" (no prefix, xlink or any other) except a reference inside the
//    document ("#...") or an embedded picture (data:image/png, data:image/jpeg,
//    data:image/gif); outside the "metadata" subtrees, any unprefixed attribute whose value
//    holds a CSS url() that reaches outside the document (fill="url(http://...)" and the like).
//    Before these tests a value loses tabs and line breaks and its leading and trailing blanks
//    and control characters, as a URL parser does, so "java&#10;script:" counts as
//    "javascript:".
//  - CSS ("style" elements and "style" attributes): @import rules go, and every declaration or
//    rule holding a url() that reaches outside the document, or an image-set() (whose bare
//    strings are addresses). CSS escapes are read ("u\72l(" is "url("). When the text still
//    holds such a reference after that (a construct the scanner did not split), the whole
//    style element's text or the whole attribute goes (one removal).
//  - url(#id), url("#id") and url() of the three embedded picture types stay; an empty url()
//    goes. Text content of "text" elements and the metadata's attribute values (user text) are
//    never read as CSS.
//  - Nothing else changes: a tree without such content comes back untouched, and a style
//    element is rewritten only when something in it goes.
// cleanOwnAttributes(element) cleans the element's own attributes alone, as for an element
// outside "metadata" (for an attribute set on an already cleaned tree).
// silentAttributesClean(root): whether cleaning would keep every attribute that the SVG DOM can
// change without a MutationObserver seeing it (see below) as it is.

const XHTML_NS = 'http://www.w3.org/1999/xhtml';
const ANIMATIONS = new Set(['set', 'animate', 'animatecolor', 'animatemotion', 'animatetransform']);
const ANIMATION_VALUES = ['values', 'from', 'to', 'by'];
// At-rules whose block is a list of declarations; the others hold rules.
const DECLARATION_BLOCKS = new Set(['font-face', 'page', 'property', 'counter-style', 'viewport']);

// A value as a URL parser reads it: tabs and line breaks anywhere and leading and trailing
// blanks and control characters do not count.
function urlText(value) {
  return value.replace(/[\t\n\r]/g, '').replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, '');
}

// A reference that stays inside the document: a fragment or an embedded picture.
export function isInsideReference(value) {
  const text = urlText(value);
  return text.startsWith('#') || /^data:image\/(png|jpeg|gif)[;,]/i.test(text);
}

// CSS escapes read: "\72" and "\r" both give "r"; an escaped line break stays out.
function unescapeCss(text) {
  return text.replace(/\\([0-9a-fA-F]{1,6})[ \t\n\r\f]?|\\([^\n\r\f])/g, (all, hex, char) => {
    if (hex === undefined) return char;
    const code = parseInt(hex, 16);
    return code === 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)
      ? '\ufffd'
      : String.fromCodePoint(code);
  });
}

// Whether a piece of CSS holds a url() reaching outside the document or an image-set(). Read
// whole, strings and comments included, so it errs on the side of removing.
function urlReachesOutside(text) {
  // Both need a parenthesis, and an escaped one opens no function.
  if (!text.includes('(')) return false;
  // Without a backslash there is no escape to read.
  const plain = (text.includes('\\') ? unescapeCss(text) : text).toLowerCase();
  if (plain.includes('image-set(')) return true;
  if (!plain.includes('url')) return false;
  const url = /url\s*\(\s*(?:"([^"]*)"|'([^']*)'|([^)]*))/g;
  for (let match = url.exec(plain); match !== null; match = url.exec(plain)) {
    const target = match[1] ?? match[2] ?? match[3];
    if (!isInsideReference(target)) return true;
  }
  return false;
}

// The same, or an @import anywhere.
function cssReachesOutside(text) {
  return urlReachesOutside(text) || unescapeCss(text).toLowerCase().includes('@import');
}

// The end of the string that opens at text[start] (a quote): after its closing quote, or at an
// unescaped line break (where CSS ends a bad string), or at the end.
function skipString(text, start) {
  const quote = text[start];
  let i = start + 1;
  while (i < text.length) {
    const c = text[i];
    if (c === '\\') i += 2;
    else if (c === quote) return i + 1;
    else if (c === '\n' || c === '\r' || c === '\f') return i;
    else i += 1;
  }
  return text.length;
}

// The index of the first of the stop characters at nesting depth 0 from start (strings,
// comments, escapes, parentheses and brackets skipped); text.length when there is none.
function findTopLevel(text, start, stops) {
  let depth = 0;
  let i = start;
  while (i < text.length) {
    const c = text[i];
    if (c === '\\') {
      i += 2;
    } else if (c === '"' || c === "'") {
      i = skipString(text, i);
    } else if (c === '/' && text[i + 1] === '*') {
      const end = text.indexOf('*/', i + 2);
      i = end < 0 ? text.length : end + 2;
    } else {
      if (depth === 0 && stops.includes(c)) return i;
      if (c === '(' || c === '[') depth += 1;
      else if ((c === ')' || c === ']') && depth > 0) depth -= 1;
      i += 1;
    }
  }
  return text.length;
}

// The index just after the "}" that closes the block opened at text[open] ("{").
function blockEnd(text, open) {
  let depth = 0;
  let i = open;
  while (i < text.length) {
    const stop = findTopLevel(text, i, '{}');
    if (stop >= text.length) return text.length;
    depth += text[stop] === '{' ? 1 : -1;
    i = stop + 1;
    if (depth === 0) return i;
  }
  return text.length;
}

// A declaration list without its declarations that reach outside.
function cleanDeclarations(text, counter) {
  const kept = [];
  let start = 0;
  while (start <= text.length) {
    const end = findTopLevel(text, start, ';');
    const piece = text.slice(start, end);
    if (cssReachesOutside(piece)) counter.removed += 1;
    else kept.push(piece);
    start = end + 1;
  }
  return kept.join(';');
}

// A style sheet (or the body of a grouping rule) without @import and without rules and
// declarations that reach outside.
function cleanStyleSheet(text, counter) {
  let out = '';
  let i = 0;
  while (i < text.length) {
    const lead = text.slice(i).match(/^(?:\s|\/\*[\s\S]*?(?:\*\/|$)|<!--|-->)*/)[0];
    out += lead;
    i += lead.length;
    if (i >= text.length) break;
    const stop = findTopLevel(text, i, text[i] === '@' ? ';{}' : '{}');
    if (stop >= text.length || text[stop] !== '{') {
      // A statement ended by ";" (an at-rule), or a stray piece up to a "}" or the end.
      const ends = stop < text.length;
      const piece = text.slice(i, ends && text[stop] === ';' ? stop + 1 : stop);
      if (/^@import\b/i.test(unescapeCss(piece)) || cssReachesOutside(piece)) {
        counter.removed += 1;
      } else {
        out += piece;
      }
      if (ends && text[stop] === '}') out += '}';
      i = ends ? stop + 1 : text.length;
      continue;
    }
    const close = blockEnd(text, stop);
    const prelude = text.slice(i, stop);
    const body = text.slice(stop + 1, close - (text[close - 1] === '}' ? 1 : 0));
    const closing = text[close - 1] === '}' ? '}' : '';
    if (cssReachesOutside(prelude)) {
      counter.removed += 1;
    } else {
      const keyword = text[i] === '@' ? unescapeCss(prelude).slice(1).match(/^[\w-]*/)[0] : '';
      const inner =
        text[i] !== '@' || DECLARATION_BLOCKS.has(keyword.toLowerCase())
          ? cleanDeclarations(body, counter)
          : cleanStyleSheet(body, counter);
      out += prelude + '{' + inner + closing;
    }
    i = close;
  }
  return out;
}

function removeElement(element, counter) {
  element.remove();
  counter.removed += 1;
}

function animationReachesOutside(element) {
  const target = (element.getAttribute('attributeName') || '').trim().toLowerCase();
  const local = target.includes(':') ? target.slice(target.indexOf(':') + 1) : target;
  if (local === 'href' || local === 'style' || local.startsWith('on')) return true;
  return ANIMATION_VALUES.some((name) => {
    const value = element.getAttribute(name);
    return value !== null && urlReachesOutside(value);
  });
}

function cleanStyleElement(element, counter) {
  const text = element.textContent;
  const before = counter.removed;
  let cleaned = cleanStyleSheet(text, counter);
  if (cssReachesOutside(cleaned)) {
    cleaned = '';
    counter.removed = before + 1;
  }
  if (counter.removed !== before) element.textContent = cleaned;
}

// By qualified names (no Attr nodes made, which keeps large trees fast): "href" with any prefix
// counts as a link.
function cleanAttributes(element, inMetadata, counter) {
  for (const name of element.getAttributeNames()) {
    const colon = name.indexOf(':');
    const local = (colon < 0 ? name : name.slice(colon + 1)).toLowerCase();
    let remove = false;
    if (local.startsWith('on')) {
      remove = true;
    } else if (local === 'href') {
      remove = !isInsideReference(element.getAttribute(name));
    } else if (name === 'style') {
      const before = counter.removed;
      const cleaned = cleanDeclarations(element.getAttribute(name), counter);
      if (cssReachesOutside(cleaned)) {
        counter.removed = before;
        remove = true;
      } else if (counter.removed !== before) {
        element.setAttribute(name, cleaned);
      }
    } else if (!inMetadata && colon < 0) {
      remove = urlReachesOutside(element.getAttribute(name));
    }
    if (remove) {
      element.removeAttribute(name);
      counter.removed += 1;
    }
  }
}

function shouldRemove(element) {
  const name = element.localName.toLowerCase();
  if (name === 'script' || name === 'foreignobject') return true;
  if (element.namespaceURI === XHTML_NS) return true;
  return ANIMATIONS.has(name) && animationReachesOutside(element);
}

// The attributes the SVG DOM writes without a mutation record (those its SVGAnimatedString and
// SVGStringList members reflect; every other value it writes is a number, length, list of
// numbers or keyword, which cleaning never takes out), as local names in lower case.
const SILENT_ATTRIBUTES = ['href', 'class', 'in', 'in2', 'result', 'target', 'requiredextensions',
                           'systemlanguage'];
const SILENT_SELECTOR = ['href', 'class', 'in', 'in2', 'result', 'target', 'requiredExtensions',
                         'systemLanguage'].map((name) => `[*|${name}]`).join(',');

// Whether cleaning would leave every such attribute in root and below it as it is (read as
// outside "metadata", so it errs on the side of false). Matching the selector brings the
// values the SVG DOM changed into the attributes first.
export function silentAttributesClean(root) {
  const elements = root.querySelectorAll(SILENT_SELECTOR);
  for (let i = -1; i < elements.length; ++i) {
    const element = i < 0 ? root : elements[i];
    for (const name of element.getAttributeNames()) {
      const colon = name.indexOf(':');
      const local = (colon < 0 ? name : name.slice(colon + 1)).toLowerCase();
      if (!SILENT_ATTRIBUTES.includes(local)) continue;
      const value = element.getAttribute(name);
      if (local === 'href' ? !isInsideReference(value) : colon < 0 && urlReachesOutside(value)) {
        return false;
      }
    }
  }
  return true;
}

// The attributes of element alone cleaned as above (as outside "metadata"); answers the number
// of removals.
export function cleanOwnAttributes(element) {
  const counter = {removed: 0};
  cleanAttributes(element, false, counter);
  return counter.removed;
}

// Cleans root and everything below it in place; answers the number of removals.
// The walk goes by firstElementChild and nextElementSibling: an element's "children"
// collection, once made, stays cached on it and makes every later move of the tree into
// another document slow.
export function cleanSvg(root) {
  const counter = { removed: 0 };
  if (shouldRemove(root)) throw new Error('cleanSvg: the root itself is not allowed');
  let inRootMetadata = false;
  for (let e = root; e !== null; e = e.parentElement) {
    if (e.localName === 'metadata') inRootMetadata = true;
  }
  const visit = (element, inMetadata) => {
    cleanAttributes(element, inMetadata, counter);
    if (element.localName.toLowerCase() === 'style') cleanStyleElement(element, counter);
  };
  visit(root, inRootMetadata);
  // The depth below root of the "metadata" element the walk is in (0: root is in one).
  let metadataDepth = inRootMetadata ? 0 : Infinity;
  let parent = root;
  let child = root.firstElementChild;
  let depth = 1;
  for (;;) {
    if (child === null) {
      if (parent === root) break;
      child = parent.nextElementSibling;
      parent = parent.parentElement;
      depth -= 1;
      continue;
    }
    if (depth <= metadataDepth) metadataDepth = Infinity;
    if (shouldRemove(child)) {
      const next = child.nextElementSibling;
      removeElement(child, counter);
      child = next;
      continue;
    }
    if (metadataDepth === Infinity && child.localName === 'metadata') metadataDepth = depth;
    visit(child, metadataDepth <= depth);
    parent = child;
    child = child.firstElementChild;
    depth += 1;
  }
  return counter.removed;
}
