// The Features page (placeholder until the page itself is built).
import { PlaceholderPage } from "@/components/PlaceholderPage";

export default function Page() {
  return <PlaceholderPage title="Features" subtitle="Idea, spec, building, shipped." />;
}
