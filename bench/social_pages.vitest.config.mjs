// Runner settings of the team-space page bench (run from web/ so the page-test support resolves).
import { fileURLToPath } from "node:url";

export default {
  test: {
    dir: fileURLToPath(new URL(".", import.meta.url)),
    include: ["social_pages.bench.test.ts"],
    environment: "node",
    pool: "forks",
    testTimeout: 900_000,
    hookTimeout: 900_000,
  },
};
