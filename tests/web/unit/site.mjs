// The page's modules as the build writes them into the site (beside the
// values it shares with the programs): QUORVEL_SITE, or build-web/site.
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const SITE = process.env.QUORVEL_SITE || path.join(HERE, "..", "..", "..", "build-web", "site");

export function siteModule(name) {
  return import(pathToFileURL(path.join(SITE, name)).href);
}
