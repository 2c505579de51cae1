/** A category code as shown on screen: medical_emergency → "medical emergency". */
export function categoryName(category: string): string {
  return category.replaceAll('_', ' ');
}
