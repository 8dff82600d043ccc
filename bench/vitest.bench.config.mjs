// Runner settings of the page benches (run from web/ so the page-test support resolves); each script
// names its own bench file as the filter.
import { fileURLToPath } from "node:url";

export default {
  test: {
    dir: fileURLToPath(new URL(".", import.meta.url)),
    include: ["*.bench.test.ts"],
    environment: "node",
    pool: "forks",
    testTimeout: 900_000,
    hookTimeout: 900_000,
  },
};
