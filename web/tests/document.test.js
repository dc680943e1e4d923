// The diagram document and the safe form, in the page: the rendering library's goldens load and
// store back unchanged, non-diagram text is refused, the cleaning table holds on load and on
// store, views and the store options, and the empty diagram.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launchBrowser, WEB_ROOT } from './harness.js';

const GOLDEN_DIR = path.join(WEB_ROOT, '..', 'tests', 'plotvane', 'golden');
const GOLDENS = fs
  .readdirSync(GOLDEN_DIR)
  .filter((name) => /^convert_.*\.svg$/.test(name))
  .sort()
  .map((name) => ({ name, text: fs.readFileSync(path.join(GOLDEN_DIR, name), 'utf8') }));
const PLAIN = GOLDENS.find((g) => g.name === 'convert_plain.svg').text;
const SCENE = GOLDENS.find((g) => g.name === 'convert_scene.svg').text;

// The store options the host sends for a case diagram and for a template.
const CASE_STORE = { ignoreMapError: true, includeViews: true, height: 300, width: 400 };
const TEMPLATE_STORE = {
  ...CASE_STORE,
  ignoreMapError: false,
  includeViews: false,
  includeFieldMeasurements: false,
  excludeExternalLinks: true,
  viewKey: 0,
};

// The text with markup put in as the first member of the layer whose slayer is given.
function withMember(text, layer, markup) {
  const mark = `slayer="${layer}" sstrokePattern="solid"/>\r\n`;
  assert.ok(text.includes(mark), `no layer ${layer}`);
  return text.replace(mark, mark + markup + '\r\n');
}

let browser;
let page;

before(async () => {
  browser = await launchBrowser();
  page = await browser.openPage('tests/pages/document.html');
  assert.equal(await page.evaluate('typeof window.docTest'), 'object');
});

after(async () => {
  await browser?.close();
});

describe('goldens', () => {
  test('there are goldens to load', () => {
    assert.ok(GOLDENS.length >= 5, GOLDENS.map((g) => g.name).join(', '));
  });

  for (const { name, text } of GOLDENS) {
    test(`${name} stores back as it was loaded`, async () => {
      const result = await page.evaluate(
        (svg, caseStore, templateStore) => {
          const { DiagramDocument, structure, isSvgDiagram } = window.docTest;
          const doc = DiagramDocument.parse(svg);
          const stored = doc.serialize(caseStore);
          return {
            removed: doc.removedOnLoad,
            stored,
            plain: doc.serialize(),
            template: doc.serialize(templateStore),
            same: JSON.stringify(structure(stored)) === JSON.stringify(structure(svg)),
            diagram: isSvgDiagram(stored),
            empty: doc.isEmpty(),
          };
        },
        text,
        CASE_STORE,
        TEMPLATE_STORE,
      );
      assert.equal(result.removed, 0);
      assert.ok(result.same, 'structure differs');
      assert.equal(result.stored, text);
      assert.equal(result.plain, text);
      // No views, no field measurements, no outside links: a template store changes nothing.
      assert.equal(result.template, text);
      assert.ok(result.diagram);
      assert.equal(result.empty, false);
    });
  }

  test('layers are read in drawing order with their names and hidden state', async () => {
    const layers = await page.evaluate(
      (texts) =>
        texts.map((svg) =>
          window.docTest.DiagramDocument.parse(svg).layers.map((l) =>
            [l.id, l.name, l.agent, l.hidden, l.element.localName, l.metadata.getAttribute('nversion')]),
        ),
      [SCENE, GOLDENS.find((g) => g.name === 'convert_symbol.svg').text],
    );
    assert.deepEqual(layers, [
      [
        ['base', 'base', 'layer', false, 'g', '2'],
        ['map', 'map', 'mapLayer', false, 'g', '2'],
        ['measurement', 'measurement', 'measurementLayer', true, 'g', '2'],
        ['symbols', 'symbols', 'layer', false, 'g', '2'],
        ['mylayer2', 'mylayer2', 'layer', false, 'g', '2'],
      ],
      [
        ['base', 'base', 'layer', false, 'g', '2'],
        ['symbol', 'symbol', 'layer', true, 'g', '2'],
        ['thumbnail', 'thumbnail', 'layer', false, 'g', '2'],
      ],
    ]);
  });

  test('a repeated layer name gets its own id', async () => {
    const twice = PLAIN.replace(
      '<g trv-agent="layer">\r\n<metadata nversion="2" slayer="symbols"',
      '<g trv-agent="layer">\r\n<metadata nversion="2" slayer="base" sstrokePattern="solid"/>\r\n</g>\r\n' +
        '<g trv-agent="layer">\r\n<metadata nversion="2" slayer="symbols"',
    );
    const ids = await page.evaluate(
      (svg) => window.docTest.DiagramDocument.parse(svg).layers.map((l) => l.id),
      twice,
    );
    assert.deepEqual(ids, ['map', 'base', 'base-2', 'symbols']);
  });
});

describe('what the page does not model is kept', () => {
  const cases = [
    ['comment, CDATA and a foreign element', withMember(PLAIN, 'symbols',
      '<!-- kept --><desc><![CDATA[a < b & c]]></desc><trv:note xmlns:trv="urn:x-note" trv:a="1">t</trv:note>')],
    ['line feeds only, no line break at the end', PLAIN.replace(/\r\n/g, '\n').replace(/\n$/, '')],
    ['an attribute with a line feed and quotes', withMember(PLAIN, 'symbols',
      '<g trv-agent="text"><metadata stext="one&#10;&quot;two&quot; &amp; &lt;3&gt;"/></g>')],
    ['characters outside the basic plane', withMember(PLAIN, 'symbols',
      '<text x="0px" y="0px">Stra\u00dfe \u{1F697}</text>')],
  ];
  for (const [name, text] of cases) {
    test(name, async () => {
      const stored = await page.evaluate(
        (svg) => window.docTest.DiagramDocument.parse(svg).serialize(),
        text,
      );
      assert.equal(stored, text);
    });
  }

  test('namespace declarations below the root move to the front of their element', async () => {
    const text = withMember(PLAIN, 'symbols', '<g a="1" xmlns:q="urn:q" q:b="2"/>');
    const result = await page.evaluate((svg) => {
      const stored = window.docTest.DiagramDocument.parse(svg).serialize();
      const { structure } = window.docTest;
      const key = (t) => JSON.stringify(structure(t).map((e) =>
        e[0] === 'element' ? [...e.slice(0, 3), [...e[3]].sort()] : e));
      return { stored, same: key(stored) === key(svg) };
    }, text);
    assert.ok(result.stored.includes('<g xmlns:q="urn:q" a="1" q:b="2"/>'), result.stored);
    assert.ok(result.same);
  });
});

describe('parse refuses what is not an SVG diagram text', () => {
  const cases = [
    ['empty text', '', /empty/],
    ['blank text', ' \r\n', /empty/],
    ['not XML', 'diagram', /not well-formed/],
    ['an unclosed element', '<svg xmlns="http://www.w3.org/2000/svg"><g></svg>', /not well-formed/],
    ['two roots', '<svg xmlns="http://www.w3.org/2000/svg"/><svg xmlns="http://www.w3.org/2000/svg"/>', /not well-formed/],
    ['an XHTML root', '<html xmlns="http://www.w3.org/1999/xhtml"><body/></html>', /not SVG.*html/],
    ['an svg root outside the SVG namespace', '<svg diagramVersion="11"/>', /not SVG/],
    ['another SVG element as root', '<g xmlns="http://www.w3.org/2000/svg"/>', /not SVG.*g/],
  ];
  for (const [name, text, message] of cases) {
    test(name, async () => {
      const error = await page.evaluate((svg) => {
        try {
          window.docTest.DiagramDocument.parse(svg);
          return null;
        } catch (e) {
          return e instanceof Error ? e.message : 'not an Error: ' + String(e);
        }
      }, text);
      assert.ok(error !== null, 'accepted');
      assert.match(error, message);
    });
  }

  test('a text that is not a string', async () => {
    const error = await page.evaluate(() => {
      try {
        window.docTest.DiagramDocument.parse(null);
        return null;
      } catch (e) {
        return e.message;
      }
    });
    assert.match(error ?? '', /not a string/);
  });
});

describe('cleaning', () => {
  // markup: put into the symbols layer; absent: texts the stored text must not hold; present:
  // texts it must hold; removed: the count of removals on load.
  const XHTML = 'http://www.w3.org/1999/xhtml';
  const table = [
    {
      name: 'script',
      markup: `<script>window.hit = 1</script><script xmlns="${XHTML}">1</script>`,
      absent: ['<script', 'window.hit'],
      present: [],
      removed: 2,
    },
    {
      name: 'event attributes',
      markup: '<rect onload="window.hit=1" ONCLICK="x()" onmouseover="y()" width="1px"/>',
      absent: ['onload', 'ONCLICK', 'onmouseover', 'window.hit'],
      present: ['<rect width="1px"/>'],
      removed: 3,
    },
    {
      name: 'remote href',
      markup:
        '<image href="http://example.com/a.png" width="1px"/>' +
        '<image xlink:href="https://example.com/b.png"/><use href="//example.com/c.svg#a"/>' +
        '<image href="embrix-web://localhost/d.png"/>',
      absent: ['example.com', 'embrix-web'],
      present: ['<image width="1px"/>', '<use/>'],
      removed: 4,
    },
    {
      name: 'javascript: href',
      markup:
        '<a xlink:href="javascript:alert(1)"><rect/></a>' +
        '<a href=" java&#10;script:alert(2)"><circle/></a><a href="JavaScript:alert(3)"/>',
      absent: ['script:', 'alert'],
      present: ['<a><rect/></a>', '<a><circle/></a>'],
      removed: 3,
    },
    {
      name: 'foreignObject',
      markup:
        `<foreignObject width="10" height="10"><div xmlns="${XHTML}">` +
        '<img src="http://example.com/x.png"/></div></foreignObject>',
      absent: ['foreignObject', 'example.com', '<div'],
      present: [],
      removed: 1,
    },
    {
      name: 'XHTML elements outside foreignObject',
      markup:
        `<html:img xmlns:html="${XHTML}" src="http://example.com/x.png"/>` +
        `<html:iframe xmlns:html="${XHTML}"/>`,
      absent: ['html:', 'example.com'],
      present: [],
      removed: 2,
    },
    {
      name: 'CSS url() to http in a style attribute',
      markup: '<rect style="fill:red;background-image:url(http://example.com/a.png);stroke:url(#s)"/>',
      absent: ['example.com'],
      present: ['style="fill:red;stroke:url(#s)"'],
      removed: 1,
    },
    {
      name: 'CSS url() in presentation attributes',
      markup:
        '<rect fill="url(http://example.com/p.svg#g)" stroke="url(#local)" ' +
        'filter="url(&quot;https://example.com/f.svg#f&quot;)" clip-path="url(#c)"/>',
      absent: ['example.com'],
      present: ['stroke="url(#local)"', 'clip-path="url(#c)"'],
      removed: 2,
    },
    {
      name: '@import and url() in a style element',
      markup:
        '<style>@import url(http://example.com/a.css);' +
        '@import "https://example.com/b.css";rect{fill:url(#g);stroke:blue}' +
        "g{background:url('https://example.com/c.png');fill:none}" +
        '@media print{circle{cursor:url(http://example.com/d.cur),auto;stroke:red}}' +
        '@font-face{font-family:x;src:url(http://example.com/e.woff)}</style>',
      absent: ['example.com', '@import'],
      present: [
        '<style>rect{fill:url(#g);stroke:blue}g{fill:none}@media print{circle{stroke:red}}' +
          '@font-face{font-family:x}</style>',
      ],
      removed: 5,
    },
    {
      name: 'CSS escapes and image-set',
      markup:
        '<style>@\\69mport "http://example.com/a.css";' +
        'rect{fill:u\\72l(http://example.com/b.svg#x)}' +
        'g{background-image:-webkit-image-set("http://example.com/c.png" 1x)}</style>' +
        '<rect style="fill:\\75rl(http://example.com/d)"/>',
      absent: ['example.com'],
      present: ['<style>rect{}g{}</style>', '<rect style=""/>'],
      removed: 4,
    },
    {
      name: 'animations that set a link or an event',
      markup:
        '<a><set attributeName="href" to="javascript:alert(1)"/>' +
        '<animate attributeName="xlink:href" values="http://example.com/a.png"/>' +
        '<set attributeName="onclick" to="alert(2)"/>' +
        '<animate attributeName="fill" values="url(http://example.com/f#g);red"/>' +
        '<animate attributeName="opacity" values="0;1"/></a>',
      absent: ['javascript', 'example.com', 'alert', '<set'],
      present: ['<a><animate attributeName="opacity" values="0;1"/></a>'],
      removed: 4,
    },
    {
      name: 'embedded pictures and references inside the document stay',
      markup:
        '<image href="data:image/png;base64,iVBORw0KGgo=" xlink:href="data:image/jpeg;base64,/9j/"/>' +
        '<image href="DATA:image/gif;base64,R0lGOD=="/><use xlink:href="#a"/>' +
        '<image href="data:image/svg+xml,&lt;svg/&gt;"/><image href="data:text/html,x"/>',
      absent: ['svg+xml', 'text/html'],
      present: [
        'href="data:image/png;base64,iVBORw0KGgo="',
        'xlink:href="data:image/jpeg;base64,/9j/"',
        'href="DATA:image/gif;base64,R0lGOD=="',
        '<use xlink:href="#a"/>',
      ],
      removed: 2,
    },
    {
      name: 'user text in metadata is not CSS',
      markup:
        '<g trv-agent="text"><metadata stext="see url(http://example.com/x)"/>' +
        '<text>url(http://example.com/y) @import</text></g>',
      absent: [],
      present: [
        'stext="see url(http://example.com/x)"',
        '<text>url(http://example.com/y) @import</text>',
      ],
      removed: 0,
    },
    {
      name: 'only what lies inside metadata is user text',
      markup:
        '<g><metadata><g><g stext="url(http://example.com/m)"/></g></metadata>' +
        '<rect fill="url(http://example.com/n)"/></g><rect stroke="url(http://example.com/o)"/>',
      absent: ['example.com/n', 'example.com/o'],
      present: ['<g stext="url(http://example.com/m)"/>', '<rect/></g><rect/>'],
      removed: 2,
    },
  ];

  for (const { name, markup, absent, present, removed } of table) {
    test(name, async () => {
      const result = await page.evaluate(
        (svg, plain, member, store) => {
          const { DiagramDocument, isSvgDiagram } = window.docTest;
          const loaded = DiagramDocument.parse(svg);
          // On store: the same markup put into a clean document behind the cleaner's back.
          const edited = DiagramDocument.parse(plain);
          const layer = edited.layers.find((l) => l.name === 'symbols').element;
          const fragment = new DOMParser().parseFromString(
            '<g xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">' +
              member + '</g>', 'image/svg+xml').documentElement;
          for (const node of [...fragment.childNodes]) layer.appendChild(node);
          const stored = edited.serialize(store);
          return {
            removed: loaded.removedOnLoad,
            loaded: loaded.serialize(store),
            stored,
            again: edited.serialize(store),
            diagram: isSvgDiagram(stored),
          };
        },
        withMember(PLAIN, 'symbols', markup),
        PLAIN,
        markup,
        { ...CASE_STORE, excludeExternalLinks: false },
      );
      for (const [when, text] of [['load', result.loaded], ['store', result.stored]]) {
        for (const piece of absent) assert.ok(!text.includes(piece), `${when}: ${piece} in\n${text}`);
        for (const piece of present) assert.ok(text.includes(piece), `${when}: no ${piece} in\n${text}`);
      }
      assert.equal(result.removed, removed);
      // Storing cleans the clone, not the document: a second store cleans the same again.
      assert.equal(result.again, result.stored);
      assert.ok(result.diagram);
    });
  }

  test('the root loses its event attributes and keeps the order of the others', async () => {
    const text = PLAIN.replace('overflow="hidden">', 'onload="window.hit = 1" overflow="hidden">');
    const result = await page.evaluate((svg) => {
      const doc = window.docTest.DiagramDocument.parse(svg);
      return { removed: doc.removedOnLoad, stored: doc.serialize() };
    }, text);
    assert.equal(result.removed, 1);
    assert.equal(result.stored, PLAIN);
  });

  test('cleanSvg answers its count and leaves a clean tree untouched', async () => {
    const result = await page.evaluate((svg) => {
      const { cleanSvg, parse } = window.docTest;
      const root = parse(svg).documentElement;
      const before = new XMLSerializer().serializeToString(root);
      const count = cleanSvg(root);
      return { count, same: before === new XMLSerializer().serializeToString(root) };
    }, SCENE);
    assert.deepEqual(result, { count: 0, same: true });
  });

  test('a cleaned document inserted into the page runs nothing', async () => {
    const hit = await page.evaluate(async (svg) => {
      window.hit = 0;
      const doc = window.docTest.DiagramDocument.parse(svg);
      const root = document.importNode(doc.root, true);
      document.body.appendChild(root);
      root.querySelectorAll('rect').forEach((r) => r.dispatchEvent(new Event('click')));
      await new Promise((resolve) => setTimeout(resolve, 100));
      root.remove();
      return window.hit;
    }, withMember(PLAIN, 'symbols',
      '<script>window.hit = 1</script><rect onclick="window.hit = 2" onload="window.hit = 3"/>' +
        '<image href="x" onerror="window.hit = 4"/><set attributeName="onclick" to="window.hit = 5"/>'));
    assert.equal(hit, 0);
  });
});

describe('cleaning after edits', () => {
  // A store of a known clean document writes it without cleaning a copy: whatever route puts
  // something into it afterwards, the next store still takes it out. edit(doc, layer, shape)
  // runs in the page on a document stored once already (layer: the symbols layer, shape: the
  // first rectangle); absent: what no store may hold after it.
  const SVG = 'http://www.w3.org/2000/svg';
  const routes = [
    { name: 'appendChild of a parsed script',
      edit: `(doc, layer) => {
        const s = new DOMParser().parseFromString(
          '<script xmlns="${SVG}">window.hit = 1</script>', 'image/svg+xml').documentElement;
        layer.appendChild(doc.xmlDocument.adoptNode(s));
      }`,
      absent: ['<script', 'window.hit'] },
    { name: 'createElementNS and insertBefore',
      edit: `(doc, layer) => {
        const s = doc.xmlDocument.createElementNS('${SVG}', 'foreignObject');
        s.textContent = 'planted';
        layer.insertBefore(s, layer.firstChild);
      }`,
      absent: ['foreignObject', 'planted'] },
    { name: 'innerHTML',
      edit: `(doc, layer, shape) => {
        shape.parentNode.innerHTML += '<image xmlns="${SVG}" href="http://example.com/a.png"/>';
      }`,
      absent: ['example.com'] },
    { name: 'insertAdjacentHTML',
      edit: `(doc, layer) => {
        layer.insertAdjacentHTML('beforeend', '<rect xmlns="${SVG}" onclick="window.hit = 2"/>');
      }`,
      absent: ['onclick', 'window.hit'] },
    { name: 'Range.insertNode and replaceWith',
      edit: `(doc, layer, shape) => {
        const range = doc.xmlDocument.createRange();
        range.selectNodeContents(layer);
        range.insertNode(doc.xmlDocument.createElementNS('${SVG}', 'script'));
        const a = doc.xmlDocument.createElementNS('${SVG}', 'animate');
        a.setAttribute('attributeName', 'href');
        a.setAttribute('to', 'javascript:alert(1)');
        shape.replaceWith(a);
      }`,
      absent: ['<script', '<animate', 'alert'] },
    { name: 'setAttribute on a shape and on the root',
      edit: `(doc, layer, shape) => {
        shape.setAttribute('onmouseover', 'window.hit = 3');
        shape.setAttributeNS('http://www.w3.org/1999/xlink', 'xlink:href', 'http://example.com/b');
        shape.setAttribute('fill', 'url(http://example.com/c)');
        doc.root.setAttribute('onload', 'window.hit = 4');
      }`,
      absent: ['onmouseover', 'onload', 'window.hit', 'example.com'] },
    { name: 'a style declaration through the CSSOM',
      edit: `(doc, layer, shape) => {
        shape.style.setProperty('fill', 'url(http://example.com/d)');
      }`,
      absent: ['example.com'] },
    { name: 'the text of a style element',
      edit: `(doc, layer) => {
        layer.querySelector('style').firstChild.data = '@import url(http://example.com/e.css);';
      }`,
      absent: ['example.com', '@import'],
      markup: '<style>rect { fill: red; }</style>' },
    { name: 'string values through the SVG DOM',
      edit: `(doc, layer, shape) => {
        const a = doc.xmlDocument.createElementNS('${SVG}', 'a');
        a.setAttribute('href', '#inside');
        layer.appendChild(a);
        doc.serialize();
        a.href.baseVal = 'javascript:alert(1)';
        shape.className.baseVal = 'url(http://example.com/f)';
        doc.root.requiredExtensions.appendItem('url(http://example.com/g)');
      }`,
      absent: ['alert', 'example.com'] },
  ];

  for (const { name, edit, absent, markup } of routes) {
    for (const wait of [false, true]) {
      test(`${name}${wait ? ', the observer told first' : ''}`, async () => {
        const text = markup === undefined ? PLAIN : withMember(PLAIN, 'symbols', markup);
        const result = await page.evaluate(async (svg, source, waitFirst, store, template) => {
          const doc = window.docTest.DiagramDocument.parse(svg);
          const first = doc.serialize(store);
          const layer = doc.layers.find((l) => l.name === 'symbols').element;
          const shape = doc.root.querySelector('rect');
          (0, eval)(source)(doc, layer, shape);
          if (waitFirst) await new Promise((resolve) => setTimeout(resolve, 0));
          return {
            removed: doc.removedOnLoad,
            clean: first === svg,
            stores: [doc.serialize(store), doc.serialize(store), doc.serialize(template)],
          };
        }, text, edit, wait, CASE_STORE, TEMPLATE_STORE);
        assert.equal(result.removed, 0);
        assert.ok(result.clean, 'the first store changed the text');
        for (const stored of result.stores) {
          for (const piece of absent) assert.ok(!stored.includes(piece), `${piece} in\n${stored}`);
        }
      });
    }
  }

  test('a document cleaned on load is cleaned on every store until a pass finds nothing', async () => {
    const result = await page.evaluate((svg, plain, store) => {
      const doc = window.docTest.DiagramDocument.parse(svg);
      const first = doc.serialize(store);
      const layer = doc.layers.find((l) => l.name === 'symbols').element;
      layer.setAttribute('onclick', 'window.hit = 5');
      return { removed: doc.removedOnLoad, first, second: doc.serialize(store), plain };
    }, withMember(PLAIN, 'symbols', '<script>window.hit = 1</script>'), PLAIN, CASE_STORE);
    assert.equal(result.removed, 1);
    assert.ok(!result.first.includes('<script'));
    assert.ok(!result.second.includes('onclick'), result.second);
  });
});

describe('views', () => {
  const views = [
    { key: 1, viewRect: { left: 10, top: 20, width: 100, height: 50 }, name: 'Front', description: '',
      isPrimary: true, isExcluded: false, suppressMap: false, legend: '<Legend/>', isActive: true },
    { key: 2, viewRect: { left: -1.5, top: -2.25, width: 3, height: 4 }, name: 'Q "two" & <b>',
      isPrimary: false, extra: [1, 2] },
    { key: 3, viewRect: { left: 1, top: 1, width: 0, height: 5 }, name: 'flat' },
  ];

  test('are written to the root metadata and read back', async () => {
    const result = await page.evaluate((svg, list) => {
      const { DiagramDocument } = window.docTest;
      const doc = DiagramDocument.parse(svg);
      const before = doc.views;
      doc.setViews(list);
      const stored = doc.serialize({ includeViews: true });
      const metadata = new DOMParser().parseFromString(stored, 'image/svg+xml')
        .documentElement.firstElementChild;
      return {
        before,
        views: doc.views,
        reread: DiagramDocument.parse(stored).views,
        attribute: metadata.getAttribute('sviews'),
        name: metadata.localName,
        version: metadata.getAttribute('splotvaneVerConverted'),
      };
    }, PLAIN, views);
    const expected = views.map(({ isActive, ...rest }) => rest);
    assert.deepEqual(result.before, []);
    assert.deepEqual(result.views, expected);
    assert.deepEqual(result.reread, expected);
    assert.deepEqual(JSON.parse(result.attribute), expected);
    assert.equal(result.name, 'metadata');
    assert.equal(result.version, '8.0.0.0');
  });

  test('the list handed out is a copy', async () => {
    const result = await page.evaluate((svg, list) => {
      const doc = window.docTest.DiagramDocument.parse(svg);
      doc.setViews(list);
      list[0].name = 'changed';
      doc.views[0].name = 'changed too';
      return doc.views[0].name;
    }, PLAIN, views);
    assert.equal(result, 'Front');
  });

  test('includeViews false leaves them out; an empty list removes them', async () => {
    const result = await page.evaluate((svg, list) => {
      const { DiagramDocument } = window.docTest;
      const doc = DiagramDocument.parse(svg);
      doc.setViews(list);
      const without = doc.serialize({ includeViews: false });
      const still = doc.views.length;
      doc.setViews([]);
      return { without, still, cleared: doc.serialize() };
    }, PLAIN, views);
    assert.equal(result.without, PLAIN);
    assert.equal(result.still, 3);
    assert.equal(result.cleared, PLAIN);
  });

  test('a diagram without root metadata gets it first', async () => {
    const bare = PLAIN.replace('<metadata splotvaneVerConverted="8.0.0.0"/>\r\n', '');
    const stored = await page.evaluate((svg) => {
      const doc = window.docTest.DiagramDocument.parse(svg);
      doc.setViews([{ key: 1, name: 'a' }]);
      return doc.serialize();
    }, bare);
    assert.ok(stored.includes('overflow="hidden"><metadata sviews="[{&quot;key&quot;:1,&quot;name&quot;:&quot;a&quot;}]"/>\r\n<g>'), stored);
  });

  test('unreadable stored views read as none and stay until replaced', async () => {
    const odd = PLAIN.replace('splotvaneVerConverted="8.0.0.0"', 'splotvaneVerConverted="8.0.0.0" sviews="[{oops"');
    const result = await page.evaluate((svg) => {
      const doc = window.docTest.DiagramDocument.parse(svg);
      return { views: doc.views, stored: doc.serialize() };
    }, odd);
    assert.deepEqual(result.views, []);
    assert.equal(result.stored, odd);
  });

  test('setViews refuses what is not a list of objects', async () => {
    const errors = await page.evaluate((svg) => {
      const doc = window.docTest.DiagramDocument.parse(svg);
      return [{}, [1], [null], [[]], 'x'].map((value) => {
        try {
          doc.setViews(value);
          return null;
        } catch (e) {
          return e.message;
        }
      });
    }, PLAIN);
    assert.ok(errors.every((e) => typeof e === 'string'), JSON.stringify(errors));
  });

  test('viewKey stores the view box of that view', async () => {
    const keys = [[1, '10 -20 100 50'], [2, '-1.5 2.25 3 4'], [0, null], [-1, null], [3, null],
      [9, null], ['2', '-1.5 2.25 3 4'], [undefined, null]];
    const boxes = await page.evaluate((svg, list, keyList) => {
      const doc = window.docTest.DiagramDocument.parse(svg);
      doc.setViews(list);
      const box = (text) => new DOMParser().parseFromString(text, 'image/svg+xml')
        .documentElement.getAttribute('viewBox');
      const own = box(doc.serialize());
      const result = keyList.map((key) => box(doc.serialize({ viewKey: key })));
      return { own, result, after: box(doc.serialize()), root: doc.root.getAttribute('viewBox') };
    }, PLAIN, views, keys.map(([key]) => key));
    assert.equal(boxes.own, '-0.87 -4.41 4.88 2.52');
    assert.deepEqual(boxes.result, keys.map(([, box]) => box ?? boxes.own));
    assert.equal(boxes.after, boxes.own);
    assert.equal(boxes.root, boxes.own);
  });
});

describe('field measurements', () => {
  const member = '<g trv-agent="cluster">\r\n<metadata nversion="1"/>\r\n<line trv-role="core" x1="0px" y1="0px" x2="1px" y2="1px"/>\r\n</g>';
  const measured = withMember(SCENE, 'measurement', member);

  test('are stored unless includeFieldMeasurements is false', async () => {
    const result = await page.evaluate((svg) => {
      const doc = window.docTest.DiagramDocument.parse(svg);
      return {
        kept: doc.serialize(),
        keptToo: doc.serialize({ includeFieldMeasurements: true }),
        without: doc.serialize({ includeFieldMeasurements: false }),
        after: doc.serialize(),
      };
    }, measured);
    assert.equal(result.kept, measured);
    assert.equal(result.keptToo, measured);
    assert.equal(result.after, measured);
    // The layer stays, with only its metadata, as the writer writes an empty one.
    assert.equal(result.without, SCENE);
  });
});

describe('empty diagram', () => {
  test('is the writer\'s empty default diagram and passes the host\'s check', async () => {
    const result = await page.evaluate(() => {
      const { DiagramDocument, isSvgDiagram } = window.docTest;
      const doc = DiagramDocument.empty({ templateMode: true });
      const text = doc.serialize();
      const root = doc.root;
      return {
        text,
        diagram: isSvgDiagram(text),
        empty: doc.isEmpty(),
        version: root.getAttribute('diagramVersion'),
        viewBox: root.hasAttribute('viewBox'),
        layers: doc.layers.map((l) => [l.name, l.agent, l.hidden]),
        views: doc.views,
        again: DiagramDocument.parse(text).serialize(),
        viewport: doc.viewport.getAttribute('transform'),
      };
    });
    assert.ok(result.diagram);
    assert.ok(result.empty);
    assert.equal(result.version, '11');
    // The writer gives an empty drawing no view box; the host reads that as an empty diagram.
    assert.equal(result.viewBox, false);
    assert.deepEqual(result.layers, [
      ['map', 'mapLayer', false],
      ['base', 'layer', false],
      ['symbols', 'layer', false],
      ['measurement', 'measurementLayer', true],
    ]);
    assert.deepEqual(result.views, []);
    assert.equal(result.again, result.text);
    assert.equal(result.viewport, 'matrix(1 0 0 -1 0 0)');
    assert.ok(result.text.startsWith('<svg diagramVersion="11" xmlns="http://www.w3.org/2000/svg" ' +
      'xmlns:xlink="http://www.w3.org/1999/xlink" overflow="hidden">\r\n' +
      '<metadata splotvaneVerConverted="8.0.0.0"/>\r\n<g>\r\n<g data-dojo-attach-point="viewport"'));
    assert.ok(result.text.endsWith('</g>\r\n</g>\r\n</svg>\r\n'));
  });

  test('isEmpty sees a member in any layer, hidden ones too', async () => {
    const texts = [
      ['symbols', '<rect/>'],
      ['measurement', '<rect/>'],
      ['map', '<image href="data:image/png;base64,AA=="/>'],
    ];
    const result = await page.evaluate((list) => {
      const { DiagramDocument } = window.docTest;
      return list.map(([layer, markup]) => {
        const doc = DiagramDocument.empty();
        const group = doc.layers.find((l) => l.name === layer).element;
        group.appendChild(new DOMParser().parseFromString(
          '<svg xmlns="http://www.w3.org/2000/svg">' + markup + '</svg>', 'image/svg+xml')
          .documentElement.firstElementChild);
        return doc.isEmpty();
      });
    }, texts);
    assert.deepEqual(result, [false, false, false]);
  });
});
