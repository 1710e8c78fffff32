#!/usr/bin/env node
// Independent peer of the importer's Kiwi decoder, built on the npm package
// kiwi-schema. Used by the tests only.
//
//   node kiwi-peer.js cases <dir>          writes <case>.schema, <case>.message and
//                                          <case>.json (kiwi-schema's decoding) for
//                                          schemas that cover every Kiwi type
//   node kiwi-peer.js decode-canvas <file> prints kiwi-schema's decoding of a canvas
//                                          container (deflate chunks via zlib, zstd
//                                          chunks via the zstd command)
//   node kiwi-peer.js pages <file>         writes a canvas container of a small
//                                          document with pages (test fixture)
//
// JSON is normalised the same way everywhere: 64-bit integers become signed
// 64-bit decimal numbers, byte arrays become arrays of numbers.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const kiwi = require('kiwi-schema');

function normalise(value) {
    if (typeof value === 'bigint')
        return { __int64: BigInt.asIntN(64, value).toString() };
    if (value instanceof Uint8Array)
        return Array.from(value);
    if (Array.isArray(value))
        return value.map(normalise);
    if (value && typeof value === 'object') {
        const out = {};
        for (const key of Object.keys(value))
            out[key] = normalise(value[key]);
        return out;
    }
    return value;
}

// JSON text with 64-bit integers written as exact decimal numbers.
function stringify(value) {
    return JSON.stringify(normalise(value), null, 1)
        .replace(/\{\s*"__int64":\s*"(-?\d+)"\s*\}/g, '$1');
}

function decode(schemaBytes, messageBytes) {
    const schema = kiwi.decodeBinarySchema(schemaBytes);
    const compiled = kiwi.compileSchema(schema);
    return compiled.decodeMessage(messageBytes);
}

// remap: definition name -> field name -> value, applied after parsing (the
// parser insists on dense message ids; the binary format does not).
function encode(schemaText, message, remap) {
    const schema = kiwi.parseSchema(schemaText);
    for (const definition of schema.definitions) {
        const values = remap && remap[definition.name];
        for (const field of definition.fields) {
            if (values && field.name in values)
                field.value = values[field.name];
        }
    }
    const compiled = kiwi.compileSchema(schema);
    return {
        schema: Buffer.from(kiwi.encodeBinarySchema(schema)),
        message: Buffer.from(compiled.encodeMessage(message)),
    };
}

const bytes = (n, f) => Uint8Array.from({ length: n }, (_, i) => f(i));

const cases = {
    // Every scalar type, alone and as an array, at its extremes.
    scalars: {
        schema: `
            message Message {
                bool flag = 1; byte octet = 2; int small = 3; uint count = 4; float ratio = 5;
                string label = 6; int64 wide = 7; uint64 huge = 8;
                bool[] flags = 9; byte[] octets = 10; int[] smalls = 11; uint[] counts = 12;
                float[] ratios = 13; string[] labels = 14; int64[] wides = 15; uint64[] huges = 16;
            }`,
        message: {
            flag: true, octet: 255, small: -2147483648, count: 4294967295, ratio: 0.1,
            label: 'Größe ✓ 😀', wide: -9223372036854775808n, huge: 18446744073709551615n,
            flags: [true, false, true], octets: bytes(256, (i) => i),
            smalls: [0, -1, 1, -2, 2147483647, -2147483648, 150],
            counts: [0, 1, 127, 128, 16383, 16384, 2147483648, 4294967295],
            ratios: [0, -0, 1, -1, 1.5, 3.4028234663852886e38, 1.401298464324817e-45, -123.456, 16777217],
            labels: ['', 'a', 'zwölf', '\u4e2d\u6587', 'x'.repeat(300)],
            wides: [0n, -1n, 1n, 9223372036854775807n, -9223372036854775808n, 72057594037927936n],
            huges: [0n, 127n, 128n, 9223372036854775808n, 72057594037927935n, 72057594037927936n,
                18446744073709551615n],
        },
    },
    // Enums, structs inside structs, messages inside messages and arrays of both,
    // with definitions referenced before they are declared.
    nested: {
        schema: `
            message Message { Node[] nodes = 1; Blob[] blobs = 2; Header header = 3; Kind kind = 4; }
            enum Kind { NONE = 0; PAGE = 1; FRAME = 2; TEXT = 13; }
            struct Guid { uint sessionID; uint localID; }
            struct Color { float r; float g; float b; float a; }
            struct Matrix { float m00; float m01; float m02; float m10; float m11; float m12; }
            struct Paint { Kind kind; Color color; float[] stops; bool visible; }
            message Header { string title = 1; uint version = 2; }
            message Parent { Guid guid = 1; string position = 2; }
            message Node {
                Guid guid = 1; Parent parentIndex = 2; Kind type = 3; string name = 4;
                Matrix transform = 5; Paint[] fillPaints = 6; Node child = 7; Kind[] kinds = 8;
                Guid[] guids = 9;
            }
            message Blob { byte[] bytes = 1; }`,
        message: {
            header: { title: 'doc', version: 70 },
            kind: 'PAGE',
            nodes: [
                { guid: { sessionID: 0, localID: 0 }, type: 'NONE', name: 'Document' },
                {
                    guid: { sessionID: 0, localID: 1 }, type: 'PAGE', name: 'Page 1',
                    parentIndex: { guid: { sessionID: 0, localID: 0 }, position: '!' },
                    transform: { m00: 1, m01: 0, m02: 100.5, m10: 0, m11: 1, m12: -20.25 },
                    fillPaints: [
                        { kind: 'FRAME', color: { r: 0.5, g: 0.25, b: 1, a: 1 }, stops: [0, 0.5, 1], visible: true },
                        { kind: 'TEXT', color: { r: 0, g: 0, b: 0, a: 0 }, stops: [], visible: false },
                    ],
                    child: { name: 'inner', child: { name: 'innermost', kinds: ['TEXT', 'NONE'] } },
                    guids: [{ sessionID: 4294967295, localID: 4294967295 }, { sessionID: 1, localID: 2 }],
                },
                {},
            ],
            blobs: [{ bytes: bytes(5, (i) => i * 50) }, { bytes: new Uint8Array(0) }],
        },
    },
    // Field ids and enum values far apart, fields declared out of id order.
    sparse: {
        schema: `
            enum Mode { LOW = 0; MID = 4095; HIGH = 4096; TOP = 2000000000; }
            message Message { string last = 5; Mode mode = 4; uint first = 1; Mode[] modes = 3; int64 mid = 2; }`,
        remap: { Message: { last: 9000, mode: 4096, modes: 4095, mid: 300 } },
        message: { first: 7, mid: 1234567890123n, modes: ['LOW', 'MID', 'HIGH', 'TOP'], mode: 'TOP', last: 'end' },
    },
    // Long arrays of messages and of byte arrays, large enough for the decoder
    // to share them out over threads.
    large: {
        schema: `
            struct Guid { uint sessionID; uint localID; }
            struct Matrix { float m00; float m01; float m02; float m10; float m11; float m12; }
            message Item { Guid guid = 1; string name = 2; Matrix transform = 3; int64 stamp = 4; Item[] children = 5; }
            message Blob { byte[] bytes = 1; }
            message Message { Item[] items = 1; Blob[] blobs = 2; }`,
        message: {
            items: Array.from({ length: 30000 }, (_, i) => {
                const item = { guid: { sessionID: i % 7, localID: i } };
                if (i % 3) item.name = 'item ' + i + ' ' + 'ü'.repeat(i % 40);
                if (i % 4 === 0) item.transform = { m00: 1, m01: 0, m02: i / 8, m10: 0, m11: 1, m12: -i / 16 };
                if (i % 5 === 0) item.stamp = BigInt(i) * -123456789n;
                if (i % 1000 === 0) item.children = [{ name: 'child' }, {}];
                return item;
            }),
            blobs: Array.from({ length: 40 }, (_, b) => ({ bytes: bytes(20000 + b, (j) => (j * 31 + b) & 255) })),
        },
    },
    // A message that holds no fields at all.
    empty: {
        schema: 'message Message { uint unused = 1; }',
        message: {},
    },
};

function writeCases(dir) {
    fs.mkdirSync(dir, { recursive: true });
    for (const [name, c] of Object.entries(cases)) {
        const { schema, message } = encode(c.schema, c.message, c.remap);
        fs.writeFileSync(path.join(dir, name + '.schema'), schema);
        fs.writeFileSync(path.join(dir, name + '.message'), message);
        fs.writeFileSync(path.join(dir, name + '.json'), stringify(decode(schema, message)));
    }
}

function inflateChunk(chunk) {
    if (chunk.length >= 4 && chunk.readUInt32LE(0) === 0xfd2fb528)
        return execFileSync('zstd', ['-d', '-c', '-q'], { input: chunk, maxBuffer: 1 << 30 });
    return zlib.inflateRawSync(chunk);
}

function splitCanvas(data) {
    const schemaLength = data.readUInt32LE(12);
    const schemaChunk = data.subarray(16, 16 + schemaLength);
    const messageLength = data.readUInt32LE(16 + schemaLength);
    const messageChunk = data.subarray(20 + schemaLength, 20 + schemaLength + messageLength);
    return { schema: inflateChunk(schemaChunk), message: inflateChunk(messageChunk) };
}

function container(schema, message, version) {
    const head = Buffer.alloc(12);
    head.write('fig-kiwi', 0, 'latin1');
    head.writeUInt32LE(version, 8);
    const l1 = Buffer.alloc(4);
    l1.writeUInt32LE(schema.length);
    const l2 = Buffer.alloc(4);
    l2.writeUInt32LE(message.length);
    return Buffer.concat([head, l1, schema, l2, message]);
}

// A small document: three pages (one of them internal only), a page named like
// the workspace, and nodes of every kind under the first page.
const pagesSchema = `
    enum NodeType { NONE = 0; DOCUMENT = 1; CANVAS = 2; FRAME = 4; VECTOR = 6; ELLIPSE = 9;
                    ROUNDED_RECTANGLE = 12; TEXT = 13; SYMBOL = 15; INSTANCE = 16; }
    enum BlendMode { PASS_THROUGH = 0; NORMAL = 1; MULTIPLY = 3; SCREEN = 7; }
    enum MessageType { NODE_CHANGES = 1; }
    struct GUID { uint sessionID; uint localID; }
    struct Color { float r; float g; float b; float a; }
    struct Matrix { float m00; float m01; float m02; float m10; float m11; float m12; }
    message ParentIndex { GUID guid = 1; string position = 2; }
    message NodeChange {
        GUID guid = 1; ParentIndex parentIndex = 2; NodeType type = 3; string name = 4;
        bool visible = 5; float opacity = 6; BlendMode blendMode = 7; Matrix transform = 8;
        bool internalOnly = 9; bool backgroundEnabled = 10; Color backgroundColor = 11;
        float backgroundOpacity = 12;
    }
    message Blob { byte[] bytes = 1; }
    message Message { MessageType type = 1; NodeChange[] nodeChanges = 2; Blob[] blobs = 3; }`;

function pagesMessage() {
    const guid = (localID) => ({ sessionID: 0, localID });
    const parent = (localID, position) => ({ guid: guid(localID), position });
    const identity = (x, y) => ({ m00: 1, m01: 0, m02: x, m10: 0, m11: 1, m12: y });
    return {
        type: 'NODE_CHANGES',
        nodeChanges: [
            { guid: guid(0), type: 'DOCUMENT', name: 'Document' },
            { guid: guid(1), parentIndex: parent(0, '!'), type: 'CANVAS', name: 'Page 1', visible: true,
              opacity: 0.87, blendMode: 'MULTIPLY', transform: identity(5, 6), backgroundEnabled: true,
              backgroundColor: { r: 1, g: 0.5, b: 0, a: 1 }, backgroundOpacity: 0.5 },
            { guid: guid(2), parentIndex: parent(0, '#'), type: 'CANVAS', name: 'Page 2', visible: true },
            { guid: guid(3), parentIndex: parent(0, '%'), type: 'CANVAS', name: 'Hidden', internalOnly: true },
            { guid: guid(4), parentIndex: parent(0, '&'), type: 'CANVAS', name: 'Internal Only Canvas',
              visible: false },
            { guid: guid(10), parentIndex: parent(1, 'a'), type: 'ROUNDED_RECTANGLE', name: 'Rect' },
            { guid: guid(11), parentIndex: parent(1, 'b'), type: 'ELLIPSE', name: 'Ellipse' },
            { guid: guid(12), parentIndex: parent(3, 'a'), type: 'TEXT', name: 'Hidden text' },
        ],
        blobs: [{ bytes: Uint8Array.from([1, 2, 3]) }, { bytes: Uint8Array.from([255]) }],
    };
}

function writePages(file) {
    const { schema, message } = encode(pagesSchema, pagesMessage());
    const data = container(zlib.deflateRawSync(schema), zlib.deflateRawSync(message), 70);
    fs.writeFileSync(file, data);
}

function main(argv) {
    const [command, target] = argv;
    if (command === 'cases' && target) {
        writeCases(target);
    } else if (command === 'decode-canvas' && target) {
        const { schema, message } = splitCanvas(fs.readFileSync(target));
        process.stdout.write(stringify(decode(schema, message)));
    } else if (command === 'pages' && target) {
        writePages(target);
    } else {
        process.stderr.write('usage: kiwi-peer.js cases <dir> | decode-canvas <file> | pages <file>\n');
        return 2;
    }
    return 0;
}

process.exitCode = main(process.argv.slice(2));
