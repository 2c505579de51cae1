// Reads the PNG screenshots that WebDriver gives (8-bit RGB or RGBA, not interlaced)
// and compares two of them pixel by pixel. Node built-ins only, as the rest of the suite.
import { inflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const CHANNELS = { 2: 3, 6: 4 }; // colour type -> samples per pixel

function paeth(left, up, upLeft) {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left);
  const toUp = Math.abs(estimate - up);
  const toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

/** { width, height, rgba } of a PNG file's bytes. */
export function decodePng(bytes) {
  if (!bytes.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG file');
  let header = null;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9], interlace: body[12] };
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  const channels = CHANNELS[header?.colour];
  if (!header || header.depth !== 8 || !channels || header.interlace !== 0) {
    throw new Error(`unsupported PNG layout: ${JSON.stringify(header)}`);
  }
  const { width, height } = header;
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = y * stride;
    for (let x = 0; x < stride; x += 1) {
      const left = x >= channels ? pixels[row + x - channels] : 0;
      const up = y > 0 ? pixels[row - stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? pixels[row - stride + x - channels] : 0;
      const predicted = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      if (predicted === undefined) throw new Error(`unknown PNG filter ${filter}`);
      pixels[row + x] = (line[x] + predicted) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 0xff);
  for (let pixel = 0; pixel < width * height; pixel += 1) {
    pixels.copy(rgba, pixel * 4, pixel * channels, pixel * channels + Math.min(channels, 4));
  }
  return { width, height, rgba };
}

/**
 * How two images differ: the share of pixels in which some channel differs by more
 * than `channelTolerance`, and the largest such difference.
 */
export function pixelDifference(first, second, { channelTolerance = 24 } = {}) {
  if (first.width !== second.width || first.height !== second.height) {
    return { sameSize: false, differingShare: 1, largest: 255 };
  }
  let differing = 0;
  let largest = 0;
  for (let at = 0; at < first.rgba.length; at += 4) {
    let worst = 0;
    for (let channel = 0; channel < 4; channel += 1) {
      worst = Math.max(worst, Math.abs(first.rgba[at + channel] - second.rgba[at + channel]));
    }
    largest = Math.max(largest, worst);
    if (worst > channelTolerance) differing += 1;
  }
  return { sameSize: true, differingShare: differing / (first.width * first.height), largest };
}
