// The Showcase page (placeholder until the page itself is built).
import { PlaceholderPage } from "@/components/PlaceholderPage";

export default function Page() {
  return <PlaceholderPage title="Showcase" subtitle="What Vantoro looks like." />;
}
