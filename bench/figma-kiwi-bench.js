#!/usr/bin/env node
// Decompresses and decodes a canvas container with the npm package kiwi-schema:
// the peer that bench_figma compares the importer's decoder with, process
// against process.   node bench/figma-kiwi-bench.js <canvas.fig>
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const kiwi = require(path.join(__dirname, '../tests/design/import/figma/node/node_modules/kiwi-schema'));

function chunk(data) {
    if (data.length >= 4 && data.readUInt32LE(0) === 0xfd2fb528)
        return execFileSync('zstd', ['-d', '-c', '-q'], { input: data, maxBuffer: 1 << 30 });
    return zlib.inflateRawSync(data);
}

const data = fs.readFileSync(process.argv[2]);
const schemaLength = data.readUInt32LE(12);
const schemaBytes = chunk(data.subarray(16, 16 + schemaLength));
const messageLength = data.readUInt32LE(16 + schemaLength);
const messageBytes = chunk(data.subarray(20 + schemaLength, 20 + schemaLength + messageLength));
const compiled = kiwi.compileSchema(kiwi.decodeBinarySchema(schemaBytes));
const message = compiled.decodeMessage(messageBytes);
process.stdout.write((message.nodeChanges ? message.nodeChanges.length : 0) + ' nodes\n');
